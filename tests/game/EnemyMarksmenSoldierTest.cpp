// The soldier prefab in a small world with the kit's player: it spots the player, raises its
// rifle and hurts it; behind a wall it does not; a hunting zombie walks up and strikes.
#include <gtest/gtest.h>

#include "game/EnemyMarksmenWorld.h"

namespace {

using EnemyMarksmenSoldier = EnemyMarksmenWorld;

TEST_F(EnemyMarksmenSoldier, SeesAndShootsThePlayer) {
  Floor();
  GameObject* player = SpawnPlayer({0, 0, 0});
  GameObject* soldier = Spawn(NpcPrefabs::kSoldier, {4, 0, -30});
  NpcBrain* brain = soldier->GetComponent<NpcBrain>();
  PlayerController* controller = player->GetComponent<PlayerController>();
  Run(4.0f);
  EXPECT_EQ(brain->target.get(), player);
  EXPECT_TRUE(brain->seesTarget());
  EXPECT_LT(controller->hitPoints, 100.0f);
  EXPECT_GE(indicatorPosts, 1);
  EXPECT_EQ(lastIndicatorSender, soldier);
  const WeaponEffects* effects = player->GetComponentInChildren<WeaponEffects>(true);
  ASSERT_NE(effects, nullptr);
  EXPECT_GE(effects->tracersShown(), 1);
  // The rifle came up toward the player: the body turned to face it.
  const glm::vec3 toPlayer = glm::normalize(player->transform().position() - soldier->transform().position());
  EXPECT_GT(glm::dot(soldier->transform().forward(), toPlayer), 0.95f);
}

TEST_F(EnemyMarksmenSoldier, HoldsFireBehindAWall) {
  Floor();
  GameObject* player = SpawnPlayer({0, 0, 0});
  Box("Wall", {0, 2, -10}, {20, 4, 0.5f});
  GameObject* soldier = Spawn(NpcPrefabs::kSoldier, {0, 0, -30});
  Run(4.0f);
  EXPECT_FALSE(soldier->GetComponent<NpcBrain>()->seesTarget());
  EXPECT_FLOAT_EQ(player->GetComponent<PlayerController>()->hitPoints, 100.0f);
}

TEST_F(EnemyMarksmenSoldier, AHuntingZombieWalksUpAndStrikes) {
  Floor();
  GameObject* player = SpawnPlayer({0, 0, 0});
  GameObject* zombie = Spawn(NpcPrefabs::kZombie, {0, 0, -15});
  zombie->GetComponent<NpcBrain>()->huntPlayer = true;
  Run(12.0f);
  EXPECT_LT(glm::distance(zombie->transform().position(), player->transform().position()), 2.5f);
  EXPECT_LT(player->GetComponent<PlayerController>()->hitPoints, 100.0f);
}

}  // namespace
