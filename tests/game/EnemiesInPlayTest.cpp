// The enemies a player meets in a later level: a heavy gunner whose tracer rounds are pooled
// projectiles that strike what stands in their way and show its impact from the mission's
// pool, and the fixed guns that stand in the later levels of four places and fire bursts.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "mission/AIFireBrain.h"
#include "mission/AutoShootController.h"
#include "mission/EnemyWaveController.h"
#include "mission/ImpactInteractable.h"
#include "mission/ImpactsPoolManager.h"
#include "mission/NPCAttack.h"
#include "platform/kit/EnemyProjectile.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/PlayerController.h"
#include "types/ImpactObjects.h"

namespace {

class EnemiesInPlay : public GameWorld {
 protected:
  EnemiesInPlay() {
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
  }

  const std::vector<Ref<GameObject>>& Copies(ImpactObjects entry) const {
    return ImpactsPoolManager::instance->objRegistry[static_cast<size_t>(entry)].pooledObjs;
  }
  // The pooled rounds in flight that `muzzle` fired.
  std::vector<EnemyProjectile*> RoundsFrom(const GameObject* muzzle) const {
    std::vector<EnemyProjectile*> rounds;
    for (const Ref<GameObject>& copy : Copies(ImpactObjects::SpawnBullet)) {
      auto* round = copy->GetComponent<EnemyProjectile>();
      if (copy->activeSelf() && round && round->damageSender.get() == muzzle) rounds.push_back(round);
    }
    return rounds;
  }
  GameObject* Player() const { return world.FindWithTag("Player"); }

  // An NPC of `prefab` keeping watch ahead of the player, at the nearest distance from
  // `nearest` on from which it can see the player over the lie of the land.
  GameObject* InSight(const char* prefab, float nearest) {
    GameObject* npc = world.Instantiate(prefab);
    NpcBrain* brain = npc->GetComponent<NpcBrain>();
    brain->standWatch = true;  // holds the spot it was given
    const Transform& player = Player()->transform();
    const glm::vec3 ahead = glm::normalize(glm::vec3(player.forward().x, 0, player.forward().z));
    const glm::vec3 chest = player.position() + glm::vec3(0, brain->targetCentreHeight, 0);
    for (float d = nearest; d < nearest + 40.0f; d += 2.0f) {
      glm::vec3 feet = player.position() + ahead * d;
      const auto ground = world.system<PhysicsWorld>()->RayCast(feet + glm::vec3(0, 50, 0), glm::vec3(0, -1, 0));
      if (ground) feet.y = ground->point.y;
      const glm::vec3 eye = feet + glm::vec3(0, brain->eyeHeight, 0);
      QueryFilter filter;
      filter.ignoreObject = Player();
      if (world.system<PhysicsWorld>()->RayCast(eye, glm::normalize(chest - eye), glm::distance(chest, eye), filter)) continue;
      npc->transform().SetPosition(feet);
      break;
    }
    EXPECT_NE(npc->transform().position(), glm::vec3(0.0f)) << "no spot in sight of the player";
    npc->SetActive(true);
    return npc;
  }
};

TEST_F(EnemiesInPlay, AGunnersTracerRoundStrikesAWallAndShowsItsImpactFromThePool) {
  StartLevel("industry-3");
  Run(0.5f);
  ASSERT_NE(ImpactsPoolManager::instance, nullptr);
  GameObject* gunner = InSight(NpcPrefabs::kGunner, 30.0f);
  const NPCAttack* attack = gunner->GetComponent<NPCAttack>();
  ASSERT_FALSE(attack->useRaycast) << "the gunner fires projectiles";

  std::vector<EnemyProjectile*> inFlight;
  for (int i = 0; i < 60 * 10 && inFlight.empty(); ++i) {
    world.Frame(kStep);
    inFlight = RoundsFrom(attack->bulletDirection.get());
  }
  ASSERT_FALSE(inFlight.empty()) << "the gunner fired through the pool";

  // A wall goes up across the round's path, a few metres ahead of it.
  EnemyProjectile* round = inFlight.front();
  const glm::vec3 heading = round->transform().forward();
  const glm::vec3 wallAt = round->transform().position() + heading * 6.0f;
  GameObject* wall = world.Create("Wall");
  wall->transform().SetPositionAndRotation(wallAt, Transform::LookRotation(heading, glm::vec3(0, 1, 0)));
  wall->AddComponent<BoxCollider>()->SetSize({6.0f, 6.0f, 0.4f});
  wall->AddComponent<ImpactInteractable>()->impactObject = ImpactObjects::Concrete;
  for (int i = 0; i < 30 && round->gameObject().activeSelf(); ++i) world.Frame(kStep);
  EXPECT_FALSE(round->gameObject().activeSelf()) << "the round struck and went back to the pool";
  bool puffAtWall = false;
  for (const Ref<GameObject>& puff : Copies(ImpactObjects::Concrete))
    puffAtWall = puffAtWall || (puff->activeSelf() && glm::distance(puff->transform().position(), wallAt) < 3.5f);
  EXPECT_TRUE(puffAtWall) << "the wall's concrete impact came from the pool";
}

TEST_F(EnemiesInPlay, AnEnemyRayEndsAtItsAimPoint) {
  StartLevel("industry-1");
  Run(0.5f);
  GameObject* soldier = InSight(NpcPrefabs::kSoldier, 20.0f);
  auto* attack = soldier->GetComponent<NPCAttack>();
  for (int i = 0; i < 60 * 6 && attack->shotsFired == 0; ++i) world.Frame(kStep);
  ASSERT_GT(attack->shotsFired, 0);
  const float reach = glm::length(attack->targetPos - attack->rayOrigin);
  for (const RayHit& hit : attack->hits) EXPECT_LE(hit.distance, reach + 0.01f) << hit.gameObject().name;
}

// A player who walks up to an enemy is as open to its shots as one who keeps away: a gunner's
// round or a rifleman's ray fired from arm's length still lands.
TEST_F(EnemiesInPlay, AnEnemyAtArmsLengthStillHurtsThePlayer) {
  struct Case {
    const char* prefab;
    float metres;
  };
  const Case cases[] = {{NpcPrefabs::kGunner, 1.2f}, {NpcPrefabs::kGunner, 1.6f}, {NpcPrefabs::kGunner, 3.0f},
                        {NpcPrefabs::kSoldier, 1.2f}, {NpcPrefabs::kSoldier, 1.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + " at " + std::to_string(c.metres) + " m");
    StartLevel("city-1");  // no fixed gun, and the waves far off
    Run(0.5f);
    AutoShootController::canUseAutoShoot = false;  // the player's auto-fire, read at the start, would drop it first
    GameObject* npc = InSight(c.prefab, c.metres);
    PlayerController* player = Player()->GetComponent<PlayerController>();
    EXPECT_NEAR(glm::distance(npc->transform().position(), player->transform().position()), c.metres, 0.3f);
    const float before = player->hitPoints;
    for (int i = 0; i < 60 * 8 && player->hitPoints >= before; ++i) world.Frame(kStep);
    EXPECT_LT(player->hitPoints, before) << "the enemy never hurt the player standing next to it";
    world.Destroy(npc);
  }
  AutoShootController::canUseAutoShoot = true;
}

// The guns of a place stand from its third level on, never in its first levels nor among the
// zombies, and each fires bursts of rounds with quiet in between.
TEST_F(EnemiesInPlay, FixedGunsFireBurstsInTheLaterLevelsOfFourPlaces) {
  const std::map<std::string, bool> levels = {{"desert-3", true}, {"industry-4", true}, {"city-3", true},
                                              {"port-3", true},   {"desert-1", false},  {"zombie-3", false}};
  for (const auto& [id, gun] : levels) {
    SCOPED_TRACE(id);
    StartLevel(id);
    Run(0.2f);
    const std::vector<AIFireBrain*> guns = world.FindAllByType<AIFireBrain>();
    if (!gun) {
      EXPECT_TRUE(guns.empty());
      continue;
    }
    ASSERT_EQ(guns.size(), 1u);
    const GameObject* muzzle = guns.front()->rayDirection.get();
    // Each round is seen once, on the frame it leaves the muzzle.
    std::vector<float> shotTimes;
    std::map<const EnemyProjectile*, bool> wasFlying;
    for (int i = 0; i < 60 * 22; ++i) {
      world.Frame(kStep);
      for (EnemyProjectile* round : RoundsFrom(muzzle)) {
        if (!wasFlying[round]) shotTimes.push_back(Time::timeSinceLevelLoad());
        wasFlying[round] = true;
      }
      for (auto& [round, flying] : wasFlying) flying = round->gameObject().activeSelf();
    }
    ASSERT_GE(shotTimes.size(), 20u);
    // Bursts: runs of shots close together, parted by at least two seconds of quiet.
    std::vector<int> bursts{1};
    for (size_t k = 1; k < shotTimes.size(); ++k) {
      if (shotTimes[k] - shotTimes[k - 1] >= 2.0f) bursts.push_back(0);
      ++bursts.back();
    }
    EXPECT_GE(bursts.size(), 2u);
    for (const int shots : bursts) EXPECT_GE(shots, 8) << "a burst, not a stray shot";
  }
}

}  // namespace
