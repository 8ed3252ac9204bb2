// The team match as a person sees it, in a real window: the matchmaking screen half full, a
// fight with friends and foes in view, the respawn countdown after the player's death, and the
// victory card. Skipped without a display; SCOPELINE_SHOT_DIR names where the pictures go.
#include <gtest/gtest.h>

#include "autoplay/AutoPlayer.h"
#include "content/MatchmakingPanel.h"
#include "content/TeamMatchArena.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Kit.h"
#include "platform/kit/NpcBrain.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "support/Pictures.h"
#include "teammatch/MultiplayerMatchMaking.h"
#include "teammatch/MultiplayerPool.h"
#include "teammatch/MultiplayerPoolIdentifier.h"
#include "teammatch/MultiplayerUI.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class TeamMatchPictures : public MissionPictureWorld {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see a team match";
  }
  void StartMatch() {
    OpenTeamMatch();
    if (HasFatalFailure()) return;
    renderer->DrawOnlyCaptures(true);  // whole stretches of play lead to each picture
    autoplay = world->Create("AutoPlayer")->AddComponent<AutoPlayer>();
    world->KeepAcrossLoads(&autoplay->gameObject());
  }
  MultiplayerPool* PoolOf(Group group) const {
    for (MultiplayerPool* pool : world->FindAllByType<MultiplayerPool>(true))
      if (pool->groupName == group) return pool;
    return nullptr;
  }
  const Camera* View() const {
    const GameObject* player = world->FindWithTag("Player");
    return player ? player->GetComponentInChildren<Camera>() : nullptr;
  }
  // Bots of `group` standing on screen, no further than `reach` metres.
  int InView(Group group, float reach = 1000.0f) const {
    const Camera* view = View();
    int seen = 0;
    for (const MultiplayerPoolIdentifier* id : world->FindAllByType<MultiplayerPoolIdentifier>()) {
      if (id->referencePool->groupName != group || id->gameObject().GetComponent<NpcBrain>()->dead()) continue;
      const glm::vec3 p = view->WorldToScreenPoint(id->transform().position() + glm::vec3(0, 1, 0), {kWidth, kHeight});
      if (p.z > 2.0f && p.z < reach && p.x > 0 && p.x < kWidth && p.y > 0 && p.y < kHeight) ++seen;
    }
    return seen;
  }

  AutoPlayer* autoplay = nullptr;
};

TEST_F(TeamMatchPictures, MatchmakingHalfFull) {
  OpenGame({});
  ASSERT_FALSE(HasFatalFailure());
  renderer->DrawOnlyCaptures(true);
  world->LoadScene("Empty");
  world->Frame(kFrame);
  Canvas* canvas = world->Create("Canvas")->AddComponent<Canvas>();
  const TeamMatchData data = TeamMatchData::Load(files);
  MultiplayerMatchMaking* screen =
      BuildMatchmakingPanel(*world, canvas->transform(), catalog->selection(), FindTeamMatchLevel(*catalog), data.names);
  screen->gameObject().SetActive(true);
  int filled = 0;
  for (int frame = 0; frame < 60 * 30 && filled < 5; ++frame) {
    world->Frame(kFrame);
    filled = 0;
    for (const auto& list : {screen->teamAImages, screen->teamBImages})
      for (const Ref<UiImage>& image : list) filled += image->gameObject().activeSelf() ? 1 : 0;
  }
  EXPECT_EQ(filled, 5);
  Shot("scopeline_teammatch_matchmaking.png");
}

TEST_F(TeamMatchPictures, AFightWithFriendsAndFoesInView) {
  StartMatch();
  // The player holds fire a while, so the teams meet in the street before the rifle thins them out.
  autoplay->holdFireUntil = 60.0f;
  Run(9.0);
  bool shot = false;
  for (int frame = 0; frame < 60 * 50 && !shot; ++frame) {
    world->Frame(kFrame);
    if (frame % 10 != 0 || InView(Group::Companion) < 1 || InView(Group::Npc, 70.0f) < 1) continue;
    Shot("scopeline_teammatch_fight.png");
    shot = true;
  }
  EXPECT_TRUE(shot) << "friends and foes never stood in view together";
}

TEST_F(TeamMatchPictures, TheRespawnCountdownAndTheVictoryCard) {
  StartMatch();
  Run(12.0);
  GameObject* playerObject = world->FindWithTag("Player");
  ASSERT_NE(playerObject, nullptr);
  auto* player = playerObject->GetComponent<PlayerController>();
  player->ApplyDamage(1000.0f, nullptr, false);
  Run(3.5);
  EXPECT_TRUE(MultiplayerUI::instance->respawnPanel->activeSelf());
  Shot("scopeline_teammatch_respawn.png");
  Run(5.0);
  EXPECT_FALSE(player->dead());
  // Team B one loss short of its target; the next foe to fall ends the match.
  MultiplayerPool* teamB = PoolOf(Group::Npc);
  teamB->totalDeaths = teamB->targetDeaths - 1;
  for (int frame = 0; frame < 60 * 120 && !MultiplayerUI::instance->resultShown(); ++frame) world->Frame(kFrame);
  ASSERT_TRUE(MultiplayerUI::instance->resultShown());
  EXPECT_TRUE(MultiplayerUI::instance->victoryTxt->activeSelf());
  Run(0.5);
  Shot("scopeline_teammatch_victory.png");
}

}  // namespace
