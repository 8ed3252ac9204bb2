// The kit reaches the mission manager through its hooks: head kills add to the count the
// results pay for, and the bullet camera may run only where the scene allows it.
#include <gtest/gtest.h>

#include "mission/GameManagerController.h"
#include "platform/engine/Engine.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/NpcHooks.h"

TEST(HeadKills, CountOnTheLiveManagerAndNowhereWithoutOne) {
  World world;
  NpcHooks::Of(world).headKill();  // no manager yet: nothing to count, nothing fails
  auto* manager = world.Create("GameManager")->AddComponent<GameManagerController>();
  NpcHooks::Of(world).headKill();
  NpcHooks::Of(world).headKill();
  EXPECT_EQ(manager->totalHeadShots, 2);
  EXPECT_EQ(manager->GetHeadShotsReward(), 60);
  EXPECT_FALSE(KitHooks::Of(world).slowMotionAllowed());
  manager->canPlaySlowmoBullet = true;
  EXPECT_TRUE(KitHooks::Of(world).slowMotionAllowed());
  world.Destroy(&manager->gameObject());
  world.Frame(1.0 / 60);
  NpcHooks::Of(world).headKill();
  EXPECT_FALSE(KitHooks::Of(world).slowMotionAllowed());
}
