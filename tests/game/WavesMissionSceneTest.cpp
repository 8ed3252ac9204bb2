// The mission parts in a real campaign mission: the desert's mode scene with the kit's player
// and NPCs, waves at the chosen preset's enemy area, the pools, and the level's end in the log.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "behaviours/DamageNotificationHub.h"
#include "behaviours/IndicatorRecord.h"
#include "content/MissionParts.h"
#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "mission/CampaignLevelController.h"
#include "mission/EnemyWave.h"
#include "mission/EnemyWaveController.h"
#include "mission/GamePlayUIController.h"
#include "mission/ImpactsPoolManager.h"
#include "mission/SoundsManager.h"
#include "platform/packages/DamageIndicator.h"
#include "platform/packages/HealthBar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/PlayerController.h"
#include "platform/ui/UiText.h"

namespace {

class MissionScene : public GameWorld {
 protected:
  void StartDesert() {
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
    StartLevel("desert-1");
    Run(0.1f);
    ASSERT_NE(world.GetSceneByName("Campaign"), nullptr);
    controller = EnemyWaveController::instance;
    ASSERT_NE(controller, nullptr);
  }
  std::vector<NpcDamageReceiver*> LiveNpcs() const {
    std::vector<NpcDamageReceiver*> live;
    for (NpcDamageReceiver* npc : world.FindAllByType<NpcDamageReceiver>())
      if (!npc->dead()) live.push_back(npc);
    return live;
  }

  // Frames enough for a bar to look again, with `npc` held standing at `feet`.
  void HoldAt(GameObject& npc, glm::vec3 feet) {
    for (int frame = 0; frame < 20; ++frame) {
      npc.transform().SetPosition(feet);
      world.system<Overlay>()->Clear();
      world.Frame(kStep);
    }
  }
  // The bar's fill drawn into the overlay within 80 pixels of `at` (anywhere, without it).
  bool BarDrawn(const HealthBar& bar, std::optional<glm::vec2> at = std::nullopt) const {
    for (const OverlayBatch& batch : world.system<Overlay>()->batches())
      for (const OverlayVertex& v : batch.vertices)
        if (glm::distance(glm::vec3(v.color), glm::vec3(bar.fillColor)) < 1e-3f && (!at || glm::distance(v.position, *at) < 80.0f))
          return true;
    return false;
  }

  EnemyWaveController* controller = nullptr;
};

TEST_F(MissionScene, WavesComeFromTheChosenPresetsEnemyAreaAndTheLevelEndsInTheLogOnce) {
  LogCapture log;
  StartDesert();
  const LevelDataFile* level = progress->selection().selectedLevel;
  ASSERT_NE(level, nullptr);
  const EnemyWave* preset = controller->enemyWavePreset.get();
  ASSERT_NE(preset, nullptr);
  ASSERT_FALSE(preset->enemySpawnPoints.empty());
  for (const Ref<GameObject>& point : preset->enemySpawnPoints) {
    const auto* owner = point->GetComponentInParent<CampaignLevelController>();
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->controllerSet, level->controllerScene) << "only the chosen preset's area";
  }
  EXPECT_FALSE(preset->NPCPrefab.empty());

  Run(0.05f);
  EXPECT_EQ(controller->totalKills->text, std::to_string(level->totalKills));
  int killed = 0;
  for (int guard = 0; guard < 40 && !controller->levelEnding(); ++guard) {
    Run(0.6f);
    for (NpcDamageReceiver* npc : LiveNpcs()) {
      npc->ApplyDamage(1000.0f, {0, 0, -1}, {}, nullptr, true, false, nullptr, 0.0f, HitBodyType::Body);
      ++killed;
    }
  }
  EXPECT_EQ(killed, level->totalKills);
  EXPECT_EQ(controller->totalKills->text, "0");
  Run(6.0f);
  EXPECT_EQ(log.Count("Level complete"), 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// One outcome a mission, whichever comes first. A round still in the air when the last enemy
// fell used to kill the player in the ending's slow motion, and a grenade thrown before the
// player fell used to end the level after it: both showed the lose panel beside the win panel
// and paid for the mission.
class MissionOutcome : public MissionScene, public testing::WithParamInterface<bool> {};

TEST_P(MissionOutcome, TheLastKillAndThePlayersFallEachSettleTheMissionWhicheverComesFirst) {
  const bool playerFallsFirst = GetParam();
  LogCapture log;
  StartDesert();
  GameObject* playerObject = world.Find("Player");
  ASSERT_NE(playerObject, nullptr);
  PlayerController* player = playerObject->GetComponent<PlayerController>();
  auto* hud = world.FindByType<GamePlayUIController>();
  ASSERT_TRUE(player && hud && hud->winGamePanel && hud->loosePanel);
  for (int guard = 0; guard < 40 && !controller->levelEnding() && !player->dead(); ++guard) {
    Run(0.6f);
    const std::vector<NpcDamageReceiver*> live = LiveNpcs();
    // The player falls just before the last enemy does (a grenade of its own still on the way).
    if (playerFallsFirst && controller->remainingEnemies == 0 && live.size() == 1) player->ApplyDamage(1000.0f, nullptr, false);
    for (NpcDamageReceiver* npc : live)
      npc->ApplyDamage(1000.0f, {0, 0, -1}, {}, nullptr, true, false, nullptr, 0.0f, HitBodyType::Body);
  }
  if (!playerFallsFirst) {
    ASSERT_TRUE(controller->levelEnding());
    Run(0.2f);  // into the ending's slow motion, a round arrives
    player->ApplyDamage(1000.0f, nullptr, false);
  }
  EXPECT_EQ(player->dead(), playerFallsFirst);
  EXPECT_TRUE(LiveNpcs().empty());
  Run(15.0f);
  EXPECT_EQ(log.Count("Level complete"), playerFallsFirst ? 0 : 1);
  EXPECT_EQ(hud->winGamePanel->activeSelf(), !playerFallsFirst);
  EXPECT_EQ(hud->loosePanel->activeSelf(), playerFallsFirst);
}

INSTANTIATE_TEST_SUITE_P(WhoFallsFirst, MissionOutcome, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "ThePlayer" : "TheLastEnemy"; });

TEST_F(MissionScene, ThePoolsAreMadeAndFilledWhenTheMissionStarts) {
  StartDesert();
  Run(0.05f);
  ImpactsPoolManager* pool = ImpactsPoolManager::instance;
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->objRegistry.size(), 10u);
  for (const MultiDimensionalPool& entry : pool->objRegistry)
    EXPECT_EQ(static_cast<int>(entry.pooledObjs.size()), entry.poolSize) << entry.templateName;
  EXPECT_TRUE(pool->FPSWalkerCapsule) << "the kit player's capsule";
  ASSERT_NE(SoundsManager::instance, nullptr);
  EXPECT_FALSE(SoundsManager::instance->pooledAudioSources.empty());
}

TEST_F(MissionScene, AnNpcsHealthBarFollowsItsHitPointsAndTheIndicatorShowsPostedHits) {
  StartDesert();
  Run(0.7f);
  std::vector<NpcDamageReceiver*> live = LiveNpcs();
  ASSERT_FALSE(live.empty());
  HealthBar* bar = AddNpcHealthBar(live[0]->gameObject());
  ASSERT_NE(bar, nullptr);
  Run(0.05f);
  EXPECT_FLOAT_EQ(bar->fraction(), 1.0f);
  live[0]->ApplyDamage(40.0f, {0, 0, -1}, {}, nullptr, true, false, nullptr, 0.0f, HitBodyType::Body);
  Run(0.05f);
  EXPECT_NEAR(bar->fraction(), 0.6f, 1e-4f);

  const DamageIndicator* indicator = world.FindByType<DamageIndicator>();
  ASSERT_NE(indicator, nullptr);
  ASSERT_TRUE(indicator->viewCamera);
  IndicatorRecord record({1, 0, 0});
  record.Sender = &live[0]->gameObject();
  DamageNotificationHub::PostNewIndicator(record);
  EXPECT_NE(indicator->ArrowFor(&live[0]->gameObject()), nullptr);
}

// A bar shows over an enemy the player can see, never through a wall: the mission's own bars,
// drawn into the overlay as the window would show them.
TEST_F(MissionScene, AnEnemysHealthBarShowsOnlyWhileNothingStandsBetweenItAndTheView) {
  world.AddSystem(std::make_unique<Overlay>());
  world.system<Overlay>()->SetScreenSize({1280, 720});
  StartDesert();
  Run(0.7f);
  std::vector<NpcDamageReceiver*> live = LiveNpcs();
  ASSERT_FALSE(live.empty());
  GameObject& npc = live[0]->gameObject();
  HealthBar* bar = npc.GetComponent<HealthBar>();
  ASSERT_NE(bar, nullptr) << "every enemy carries its bar";
  const Camera* view = world.Find("Player")->GetComponentInChildren<Camera>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(bar->viewCamera.get(), view) << "drawn for the player's own view";
  // Twenty metres ahead of the view, on the ground there.
  const glm::vec3 eye = view->transform().position();
  glm::vec3 ahead = view->transform().forward();
  ahead = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
  const glm::vec3 feet = eye + ahead * 20.0f - glm::vec3(0.0f, 1.6f, 0.0f);
  GameObject* wall = world.Create("Wall");
  wall->AddComponent<BoxCollider>()->SetSize({8.0f, 8.0f, 0.5f});
  wall->transform().SetPosition(eye + ahead * 10.0f);
  wall->transform().SetRotation(view->transform().rotation());
  auto drawn = [&] {
    HoldAt(npc, feet);
    return BarDrawn(*bar, bar->screenPosition());
  };
  EXPECT_FALSE(drawn()) << "behind the wall";
  EXPECT_FALSE(bar->seen());
  wall->transform().SetPosition(eye - ahead * 30.0f);  // the wall taken away behind the player
  EXPECT_TRUE(drawn()) << "in the open";
  EXPECT_TRUE(bar->onScreen());
}

// A camera drawn over the whole view (here the level end's flight, as when it films the last
// body) shows the world instead of the view: an enemy's bar is placed in its picture, never
// left where the hidden view had it, and goes when that camera does not see the enemy.
TEST_F(MissionScene, AnEnemysHealthBarIsPlacedInThePictureOfTheCameraShowingTheWorld) {
  world.AddSystem(std::make_unique<Overlay>());
  const glm::ivec2 screen{1280, 720};
  world.system<Overlay>()->SetScreenSize(screen);
  StartDesert();
  Run(0.7f);
  std::vector<NpcDamageReceiver*> live = LiveNpcs();
  ASSERT_FALSE(live.empty());
  GameObject& npc = live[0]->gameObject();
  const HealthBar* bar = npc.GetComponent<HealthBar>();
  ASSERT_NE(bar, nullptr);
  const Camera* view = world.Find("Player")->GetComponentInChildren<Camera>();
  Camera* flight = controller->bulletCamera.get();
  ASSERT_TRUE(view && flight);
  const glm::vec3 eye = view->transform().position();
  glm::vec3 ahead = view->transform().forward();
  ahead = glm::normalize(glm::vec3(ahead.x, 0.0f, ahead.z));
  const glm::vec3 side{-ahead.z, 0.0f, ahead.x};
  const glm::vec3 feet = eye + ahead * 20.0f - glm::vec3(0.0f, 1.6f, 0.0f);
  // Where the head is as the frame ends: the body settles on the sand it is put over.
  const auto on = [&](const Camera& camera) {
    return glm::vec2(camera.WorldToScreenPoint(npc.transform().position() + glm::vec3(0.0f, bar->headHeight, 0.0f), screen));
  };
  HoldAt(npc, feet);
  ASSERT_TRUE(BarDrawn(*bar, on(*view))) << "over the enemy in the player's view";

  // The flight's camera six metres to the enemy's side, the enemy off to one side of its picture.
  flight->gameObject().SetActive(true);
  flight->transform().SetPosition(feet + side * 6.0f + glm::vec3(0.0f, 1.5f, 0.0f));
  flight->transform().LookAt(feet + ahead * 3.0f + glm::vec3(0.0f, 1.0f, 0.0f));
  HoldAt(npc, feet);
  ASSERT_GT(glm::distance(on(*flight), on(*view)), 200.0f) << "the two pictures put the enemy apart";
  EXPECT_TRUE(BarDrawn(*bar, on(*flight))) << "over the enemy in the flight's picture";
  EXPECT_FALSE(BarDrawn(*bar, on(*view))) << "left where the hidden view has the enemy";

  // Turned away from the enemy, the flight's picture holds no bar of it.
  flight->transform().LookAt(feet + side * 12.0f + glm::vec3(0.0f, 1.5f, 0.0f));
  HoldAt(npc, feet);
  EXPECT_FALSE(BarDrawn(*bar));
  flight->gameObject().SetActive(false);
  HoldAt(npc, feet);
  EXPECT_TRUE(BarDrawn(*bar, on(*view))) << "back over the enemy in the view";
}

}  // namespace
