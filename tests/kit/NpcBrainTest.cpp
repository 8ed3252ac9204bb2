// The NPC brain: sight by ray, the attack routine's timing and animator values, walking over
// a height field and round a wall to its quarry, factions, and the registry of the living.
#include <gtest/gtest.h>

#include <cmath>

#include "NpcScene.h"
#include "platform/anim/Animator.h"
#include "platform/kit/NpcWaypointGroup.h"

namespace {

class NpcBrainTest : public NpcScene {
 protected:
  // Counts the weapon's shots and when they came.
  void Arm(NpcBrain& brain) {
    // Times are world time, so tests can compare them with Time::time() taken before and after the
    // attack.
    brain.fireWeapon.Set(this, [this] { shotTimes.push_back(Time::time()); });
  }
  std::vector<float> shotTimes;
};

TEST_F(NpcBrainTest, SeesThePlayerOnlyWithNothingInBetween) {
  Floor();
  GameObject* p = SpawnPlayer({0, 0, 0});
  GameObject* npc = Npc({0, 0, -30});
  NpcBrain* brain = npc->GetComponent<NpcBrain>();
  // Think() is called directly, so each decision is checked without waiting for the brain's own
  // schedule and without anything moving in between.
  brain->Think();
  EXPECT_TRUE(brain->seesTarget());
  EXPECT_EQ(brain->target.get(), p);
  // The player's feet are at y = 0, so the remembered point is the body's centre, not the feet.
  EXPECT_NEAR(brain->lastVisibleTargetPosition.y, brain->targetCentreHeight, 1e-4f);

  // It reaches from the ground to 3 m and 3 m to either side, halfway along the line of sight.
  Box("Wall", {0, 1.5f, -15}, {6, 3, 0.3f});
  brain->Think();
  EXPECT_FALSE(brain->seesTarget());
  EXPECT_EQ(brain->target.get(), p) << "once seen, it goes looking where the player was";

  // A second brain is needed because the first already remembers the player. From x = 1 its line
  // to the player crosses the wall's plane at x = 0.5, well behind the wall.
  NpcBrain* fresh = Npc({1, 0, -30})->GetComponent<NpcBrain>();
  fresh->Think();
  EXPECT_FALSE(fresh->target) << "never seen and not hunting: no target";
  fresh->huntPlayer = true;
  fresh->Think();
  EXPECT_EQ(fresh->target.get(), p) << "a hunter knows where the player is";
  EXPECT_FALSE(fresh->seesTarget());
}

TEST_F(NpcBrainTest, AttackRoutineAimsFiresOnceAndLowersTheWeapon) {
  Floor();
  SpawnPlayer({0, 0, 0});
  GameObject* npc = Npc({0, 0, -10});
  NpcBrain* brain = npc->GetComponent<NpcBrain>();
  Arm(*brain);
  brain->shootDelay = 0.3f;
  brain->shotDuration = 0.4f;
  // Picks the target first; the routine itself is seen running after the next frame, so start is
  // taken between the two.
  brain->Think();
  const float start = Time::time();
  Frame();
  ASSERT_TRUE(brain->attacking());
  EXPECT_EQ(brain->animState(), 3);
  // The animator may already have used up the trigger within this frame, so being in the Shoot
  // state counts as well.
  EXPECT_TRUE(brain->animator()->IsTriggerSet("Attack") || brain->animator()->IsInState("Shoot"));
  EXPECT_EQ(brain->speed, 0.0f);
  EXPECT_TRUE(brain->navigationStopped);
  // The longest attack is 0.3 s of aiming and 1.45 s of pause, so 3 s is ample.
  ASSERT_TRUE(RunUntil([&] { return !brain->attacking(); }, 3.0f));
  ASSERT_EQ(shotTimes.size(), 1u);
  EXPECT_NEAR(shotTimes[0] - start, 0.3f, 2.5f * kStep);
  // The pause after the shot is the delay again plus [duration, duration + 0.75].
  const float pause = Time::time() - shotTimes[0];
  // With these settings the pause must lie between 0.68 s and 1.49 s, frame tolerance included.
  // The range is wide because the last 0.75 s varies.
  EXPECT_GE(pause, 0.3f + 0.4f - kStep);
  EXPECT_LE(pause, 0.3f + 0.4f + 0.75f + 2.0f * kStep);
  EXPECT_EQ(brain->animState(), 0);
}

TEST_F(NpcBrainTest, HuntsOverAHeightFieldAndRoundAWall) {
  // A gentle valley, with a wall across the straight line to the player.
  constexpr int kSamples = 41;
  // 41 samples at a spacing of 2 span 80 m, which the start at -40 centres on the origin. Heights
  // run from about -1.5 to 3.5.
  std::vector<float> heights;
  for (int row = 0; row < kSamples; ++row)
    for (int column = 0; column < kSamples; ++column)
      heights.push_back(1.5f * std::sin(static_cast<float>(column) * 0.3f) + 0.05f * static_cast<float>(row));
  GameObject* terrain = world.Create("Terrain");
  terrain->transform().SetPosition({-40, 0, -40});
  terrain->AddComponent<HeightFieldCollider>()->SetHeights(kSamples, kSamples, heights, 2.0f);
  Box("Wall", {0, 2, -12}, {8, 6, 0.5f});

  // Without physics the player hangs at y = 4 and stays put as a fixed goal. The distance below is
  // therefore measured in x and z only.
  GameObject* p = SpawnPlayer({0, 4, 0}, false);
  GameObject* npc = Npc({0, 8, -25});
  NpcBrain* brain = npc->GetComponent<NpcBrain>();
  brain->huntPlayer = true;
  brain->shootRange = 3.0f;  // must come close, so it has to pass the wall
  Arm(*brain);
  // Starts huge, so the check at the end also fails if no ray ever found the ground.
  float lowestClearance = 1e9f;
  const bool arrived = RunUntil(
      [&] {
        const glm::vec3 at = npc->transform().position();
        QueryFilter terrainOnly;
        terrainOnly.layerMask = PhysicsLayers::Bit(PhysicsLayers::kWorld);
        // The ray starts 5 m above the feet, so it finds the surface even if the NPC has sunk
        // below it.
        if (auto ground = physics->RayCast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 20.0f, terrainOnly)) lowestClearance = std::min(lowestClearance, std::abs(at.y - ground->point.y));
        return glm::distance(glm::vec2(at.x, at.z), glm::vec2(p->transform().position().x, p->transform().position().z)) < 3.0f;
      },
      30.0f);
  EXPECT_TRUE(arrived) << "stuck at " << npc->transform().position().x << ", " << npc->transform().position().z;
  EXPECT_LT(lowestClearance, 0.05f) << "feet kept on the terrain";
}

TEST_F(NpcBrainTest, FactionsChooseTheirEnemies) {
  Floor();
  GameObject* p = SpawnPlayer({0, 0, 0});
  NpcTemplateDesc friendly;
  friendly.factionNum = NpcBrain::kPlayerFaction;
  GameObject* companion = Npc({3, 0, -5}, friendly);
  // 20 m from the companion but about 25.2 m from the player, so the companion is the nearer of
  // the two.
  GameObject* enemy = Npc({3, 0, -25});
  NpcBrain* companionBrain = companion->GetComponent<NpcBrain>();
  NpcBrain* enemyBrain = enemy->GetComponent<NpcBrain>();
  companionBrain->Think();
  enemyBrain->Think();
  EXPECT_EQ(companionBrain->target.get(), enemy) << "the player's side never targets the player";
  EXPECT_EQ(enemyBrain->target.get(), companion) << "the nearer of the player and the companion";
  (void)p;
  // The registry holds NPCs only; the player is not counted.
  EXPECT_EQ(NpcRegistry::Of(world).count(), 2);
  // No frame runs after this kill: the registry must drop the companion at once, and the enemy's
  // next Think() must let go of the target it already had.
  Zone(*companion, "Hips/Torso")->ReceiveDamage(PlayerHit(500.0f));
  enemyBrain->Think();
  EXPECT_EQ(enemyBrain->target.get(), p) << "a dead enemy is nobody's target";
  EXPECT_EQ(NpcRegistry::Of(world).count(), 1);
}

TEST_F(NpcBrainTest, PatrolsItsPathOnceAndStandsWatchAtTheEnd) {
  Floor();
  GameObject* pathObject = world.Create("Path");
  NpcWaypointGroup* path = pathObject->AddComponent<NpcWaypointGroup>();
  const glm::vec3 points[] = {{10, 0, 0}, {10, 0, 10}};
  // The waypoints are children of the path object, which stands at the origin, and are created in
  // the order they are to be walked.
  for (const glm::vec3& at : points) world.Create("Waypoint", &pathObject->transform())->transform().SetPosition(at);
  GameObject* npc = Npc({0, 0, 0});
  NpcBrain* brain = npc->GetComponent<NpcBrain>();
  brain->patrolPath = path;
  brain->patrolOnce = true;
  Frame();
  EXPECT_EQ(brain->animState(), 1) << "walking its rounds";
  // The route is 10 m to the first point and 10 m to the second, so any walk averaging over 1 m/s
  // finishes in time. No player is spawned, so nothing draws the NPC off its path.
  Run(20.0f);
  EXPECT_LT(glm::distance(npc->transform().position(), points[1]), brain->waypointRadius + 0.1f);
  EXPECT_EQ(brain->animState(), 0);
}

}  // namespace
