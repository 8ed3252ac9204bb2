// The team match as a player reaches it: the City with the "Multiplayer" scene on top, the
// countdown, both teams' bots with their sides and damage, and the player's death and respawn.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "mission/AutoAssistController.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "mission/GameManagerController.h"
#include "mission/NPCAttack.h"
#include "mission/SlowMoBulletController.h"
#include "platform/anim/BoneRig.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/PlayerController.h"
#include "platform/packages/HealthBar.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiText.h"
#include "teammatch/MultiplayerPool.h"
#include "teammatch/MultiplayerPoolIdentifier.h"
#include "teammatch/MultiplayerUI.h"
#include "teammatch/PlayerPositinUpdater.h"

namespace {

class TeamMatchLevel : public GameWorld {
 protected:
  TeamMatchLevel() {
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
    StartLevel("teammatch");
    Run(0.1f);
  }
  ~TeamMatchLevel() override { SavedState::SetCurrent(nullptr); }

  MultiplayerPool* PoolOf(Group group) const {
    for (MultiplayerPool* pool : world.FindAllByType<MultiplayerPool>(true))
      if (pool->groupName == group) return pool;
    return nullptr;
  }
  int LiveBots(Group group) const {
    int live = 0;
    for (const MultiplayerPoolIdentifier* id : world.FindAllByType<MultiplayerPoolIdentifier>())
      if (id->referencePool.get() == PoolOf(group) && !id->gameObject().GetComponent<NpcBrain>()->dead()) ++live;
    return live;
  }
  PlayerController* Player() const { return world.FindByType<PlayerController>(); }

  std::unique_ptr<SavedState> store;
};

TEST_F(TeamMatchLevel, TheCountdownReleasesBothTeamsOfFourWithTheirSidesAndDamage) {
  ASSERT_NE(world.GetSceneByName("Multiplayer"), nullptr);
  MultiplayerUI* ui = MultiplayerUI::instance;
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(PoolOf(Group::Companion), nullptr);
  ASSERT_NE(PoolOf(Group::Npc), nullptr);
  Run(7.5f);
  EXPECT_EQ(LiveBots(Group::Companion) + LiveBots(Group::Npc), 0) << "nobody before the countdown ends";
  EXPECT_TRUE(ui->matchStarting->activeSelf());
  Run(1.0f);
  EXPECT_FALSE(ui->matchStarting->activeSelf());
  EXPECT_EQ(LiveBots(Group::Companion), 4);
  EXPECT_EQ(LiveBots(Group::Npc), 4);
  for (const MultiplayerPoolIdentifier* id : world.FindAllByType<MultiplayerPoolIdentifier>()) {
    const bool friendly = id->referencePool->groupName == Group::Companion;
    EXPECT_EQ(id->gameObject().GetComponent<NpcBrain>()->factionNum == NpcBrain::kPlayerFaction, friendly);
    const float damage = id->gameObject().GetComponent<NPCAttack>()->damage;
    // The pool's damage, not the city's marker row (below the bots' lowest in the shipped data).
    EXPECT_GE(damage, static_cast<float>(id->referencePool->minDamage));
    EXPECT_LE(damage, static_cast<float>(id->referencePool->maxDamage));
  }
  EXPECT_EQ(store->GetInt("CompanionPath"), 4);
  EXPECT_EQ(store->GetInt("NpcPath"), 4);
}

TEST_F(TeamMatchLevel, ThePlayersDeathCountsForTeamAAndTheRespawnRestoresThemAtASpawnPoint) {
  Run(9.0f);
  PlayerController* player = Player();
  ASSERT_NE(player, nullptr);
  const PlayerPositinUpdater* updater = world.FindByType<PlayerPositinUpdater>();
  ASSERT_NE(updater, nullptr);
  player->invulnerable = false;
  player->ApplyDamage(1000.0f, nullptr, false);
  ASSERT_TRUE(player->dead());
  EXPECT_EQ(PoolOf(Group::Companion)->totalDeaths, 1);
  EXPECT_EQ(MultiplayerUI::instance->teamAKIlls->text, "1");
  // Carry the body away from every spawn point, so the respawn's move shows.
  player->transform().SetPosition({0, 5, 0});
  Run(2.1f);
  EXPECT_TRUE(MultiplayerUI::instance->respawnPanel->activeSelf());
  player->invulnerable = true;  // the bots keep shooting while we wait
  Run(6.0f);
  EXPECT_FALSE(player->dead());
  EXPECT_FLOAT_EQ(player->hitPoints, player->maximumHitPoints);
  bool atSpawn = false;
  for (const Ref<GameObject>& spawn : updater->randomSpawnPoints)
    atSpawn |= glm::distance(spawn->transform().position(), player->transform().position()) < 1.5f;
  EXPECT_TRUE(atSpawn);
}

}  // namespace

namespace {

TEST_F(TeamMatchLevel, FriendsGoAfterTheEnemyBotsAndNeverThePlayer) {
  PlayerController* player = Player();
  ASSERT_NE(player, nullptr);
  player->invulnerable = true;  // a whole fight, whoever wins it
  // In the middle of the street, where both teams' paths cross: in sight of friends and foes.
  Run(8.5f);
  player->transform().SetPosition({0.0f, 0.1f, 0.0f});
  bool friendsFought = false, friendOnPlayer = false, foeOnPlayer = false;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    world.Frame(kStep);
    for (const MultiplayerPoolIdentifier* id : world.FindAllByType<MultiplayerPoolIdentifier>()) {
      const NpcBrain* brain = id->gameObject().GetComponent<NpcBrain>();
      const GameObject* target = brain->target.get();
      if (!target) continue;
      const bool onPlayer = target == &player->gameObject();
      if (id->referencePool->groupName == Group::Companion) {
        friendOnPlayer |= onPlayer;
        const NpcBrain* other = target->GetComponent<NpcBrain>();
        friendsFought |= other && other->factionNum != NpcBrain::kPlayerFaction;
      } else {
        foeOnPlayer |= onPlayer;
      }
    }
  }
  EXPECT_TRUE(friendsFought);
  EXPECT_FALSE(friendOnPlayer);
  EXPECT_TRUE(foeOnPlayer) << "the enemy bots do go after the player";
}

// Physics brings up to date only the colliders whose transforms moved since the last query: in
// the real match, with both teams running their paths and animating, a ray dropped onto any bot
// from just over its head must meet that bot where it is now, every frame.
TEST_F(TeamMatchLevel, RaysMeetEveryRunningBotWhereItIsNowEachFrame) {
  Run(8.5f);  // past the countdown: both teams out on their paths
  PhysicsWorld* physics = world.system<PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  QueryFilter everything;
  everything.layerMask = ~0u;
  int looked = 0;
  float travelled = 0.0f;  // the farthest any bot went from where it was first looked at
  std::map<const Transform*, glm::vec3> first;
  std::vector<RayHit> hits;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    world.Frame(kStep);
    for (const MultiplayerPoolIdentifier* id : world.FindAllByType<MultiplayerPoolIdentifier>()) {
      const Transform& bot = id->transform();
      if (id->gameObject().GetComponent<NpcBrain>()->dead()) continue;
      const Transform* head = BoneRig::FindDescendant(const_cast<Transform&>(bot), "Head");
      ASSERT_NE(head, nullptr);
      physics->RayCastAll(head->position() + glm::vec3(0, 1.5f, 0), {0, -1, 0}, 2.0f, everything, hits);
      bool met = false;
      for (const RayHit& hit : hits) met |= hit.transform().IsChildOf(bot);
      ASSERT_TRUE(met) << id->gameObject().name << " at frame " << frame << " is not where its colliders are";
      ++looked;
      const glm::vec3 here = bot.position();
      travelled = std::max(travelled, glm::distance(first.try_emplace(&bot, here).first->second, here));
    }
  }
  // The fixture does what it is for: bots on the move, looked at every frame.
  EXPECT_GT(looked, 60 * 10 * 4);
  EXPECT_GT(travelled, 10.0f);
}

// The city's ammo and climb zones stand on no body, so their overlap tests skip the ground and
// the walls around them (tests/physics/TriggerTest.cpp shows the overlaps come out the same).
TEST_F(TeamMatchLevel, TheCitysZonesLeaveTheGroundAndWallsOutOfTheirTests) {
  PhysicsWorld* physics = world.system<PhysicsWorld>();
  ASSERT_NE(physics, nullptr);
  const int before = physics->triggerPairsSkipped();
  Run(1.0f);
  EXPECT_GT(physics->triggerPairsSkipped(), before);
}

// With nothing to show the overlay on, the enemies' bars cast no sight rays, yet Bullet is
// brought up to date where their rays would have done it: the match plays out the same, every
// collider of every bot and the player in the same place to the bit, frame by frame.
struct MatchPlay : TeamMatchLevel {
  void TestBody() override {}
  struct Trace {
    std::vector<uint32_t> poses;
    int64_t rays = 0;
    int bars = 0;
  };
  Trace Play(bool shown) {
    world.AddSystem(std::make_unique<Overlay>());
    world.system<Overlay>()->SetShown(shown);
    Trace trace;
    for (int frame = 0; frame < 60 * 14; ++frame) {
      world.system<Overlay>()->Clear();
      world.Frame(kStep);
      if (frame % 6) continue;
      for (const Collider* c : world.FindAllByType<Collider>()) {
        const glm::vec3 p = c->transform().position();
        const glm::quat q = c->transform().rotation();
        uint32_t bits[7];
        std::memcpy(bits, &p, 3 * sizeof(uint32_t));
        std::memcpy(bits + 3, &q, 4 * sizeof(uint32_t));
        trace.poses.insert(trace.poses.end(), bits, bits + 7);
      }
    }
    for (const HealthBar* bar : world.FindAllByType<HealthBar>()) trace.bars += bar->onlyWhenSeen;
    trace.rays = world.system<PhysicsWorld>()->raysCast();
    return trace;
  }
};

TEST(TeamMatchUnshown, EnemyBarsCastNoRaysAndTheMatchPlaysTheSame) {
  MatchPlay::Trace shown, unshown;
  { MatchPlay match; shown = match.Play(true); }
  { MatchPlay match; unshown = match.Play(false); }
  EXPECT_GT(shown.bars, 0) << "the enemies' bars look for their bodies";
  EXPECT_LT(unshown.rays, shown.rays);
  ASSERT_EQ(unshown.poses.size(), shown.poses.size());
  EXPECT_TRUE(unshown.poses == shown.poses);
}

}  // namespace

namespace {

// The player may carry a sniper rifle into the match: its kill shots are replayed, the aim
// assist works, and the HUD carries the aid toggles, as in the campaign.
TEST_F(TeamMatchLevel, TheMatchHasTheBulletCameraTheAimAssistAndTheAidToggles) {
  ASSERT_NE(GameManagerController::instance(), nullptr);
  EXPECT_TRUE(GameManagerController::instance()->canPlaySlowmoBullet);
  EXPECT_NE(world.FindByType<SlowMoBulletController>(), nullptr);
  EXPECT_NE(world.FindByType<AutoAssistController>(), nullptr);
  EXPECT_NE(AutoAssistHandler::instance, nullptr);
  EXPECT_NE(AutoShootController::instance, nullptr);
}

}  // namespace
