// The mission manager: the head-shot reward, the world camera's view distance and the one live
// instance.
#include <gtest/gtest.h>

#include "mission/GameManagerController.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace {
// Puts a GameManagerController into a bare World, with no scenes or designer data, and drives it
// through its public fields and methods. Manager() attaches one to a new object; tests that depend
// on work done during a frame then step the world by kStep. The current manager is also reachable
// through the static instance(), which follows creation and destruction.
constexpr float kStep = 1.0f / 60.0f;

class GameManager : public testing::Test {
 protected:
  // Every call makes another object with its own manager, which is how the replacement test gets
  // its second one. The world owns them.
  GameManagerController* Manager() {
    auto* manager = world.Create("GameManager")->AddComponent<GameManagerController>();
    return manager;
  }
  World world;
};

struct RewardCase {
  int32_t hitPointsHead;
  int32_t totalHeadShots;
  int32_t reward;
};

class HeadShotReward : public GameManager, public testing::WithParamInterface<RewardCase> {};

TEST_P(HeadShotReward, IsTheRewardPerHeadTimesTheHeadKills) {
  GameManagerController* manager = Manager();
  manager->hitPointsHead = GetParam().hitPointsHead;
  manager->totalHeadShots = GetParam().totalHeadShots;
  EXPECT_EQ(manager->GetHeadShotsReward(), GetParam().reward);
}

// 65536 * 65536 is 2^32, whose low 32 bits are all zero, hence the reward of 0.
INSTANTIATE_TEST_SUITE_P(Cases, HeadShotReward,
                         testing::Values(RewardCase{30, 0, 0}, RewardCase{30, 4, 120}, RewardCase{45, 3, 135},
                                         // A 32-bit product, wrapping as one.
                                         RewardCase{65536, 65536, 0}, RewardCase{-30, 2, -60}));

TEST_F(GameManager, ANewManagerStartsWithTheDefaultsAndNoHeadShots) {
  const GameManagerController* manager = Manager();
  EXPECT_EQ(manager->hitPointsHead, 30);
  EXPECT_EQ(manager->totalHeadShots, 0);
  EXPECT_FALSE(manager->canPlaySlowmoBullet);
}

TEST_F(GameManager, HidingTheCamerasAndShowingThemAgainRestoresTheAuthoredDistances) {
  auto* main = world.Create("MainCamera")->AddComponent<Camera>();
  main->farClip = 800.0f;
  auto* weapon = world.Create("WeaponCamera")->AddComponent<Camera>();
  weapon->farClip = 4.0f;
  GameManagerController* manager = Manager();
  manager->mainCamera = main;
  manager->weaponCamera = weapon;
  // The cameras must be assigned before this frame, by the end of which the manager has recorded
  // their far distances as the defaults to restore.
  world.Frame(kStep);
  EXPECT_EQ(manager->mainCameraDefaultFar, 800.0f);
  EXPECT_EQ(manager->weaponCameraDefaultFar, 4.0f);

  // Something else has moved the weapon camera's far plane; the manager puts it back either way.
  weapon->farClip = 9.0f;
  // Hiding pulls only the main camera in to 0.1; the weapon camera goes from 9 back to its
  // recorded 4.
  manager->ShowCameras(false);
  EXPECT_FLOAT_EQ(main->farClip, 0.1f);
  EXPECT_EQ(weapon->farClip, 4.0f);
  manager->ShowCameras(true);
  EXPECT_EQ(main->farClip, 800.0f);
  EXPECT_EQ(weapon->farClip, 4.0f);
}

TEST_F(GameManager, MissingCamerasAreSkipped) {
  GameManagerController* manager = Manager();
  world.Frame(kStep);
  manager->ShowCameras(false);
  manager->ShowCameras(true);
  // With no camera to read, the recorded distance stays 0.
  EXPECT_EQ(manager->mainCameraDefaultFar, 0.0f);
}

TEST_F(GameManager, ASecondManagerReplacesTheFirst) {
  GameManagerController* first = Manager();
  first->totalHeadShots = 3;
  EXPECT_EQ(GameManagerController::instance(), first);
  // The Ref turns false once its manager is destroyed, so it can be tested after the frame, when
  // the raw `first` must no longer be used.
  const Ref<GameManagerController> firstRef(first);
  GameManagerController* second = Manager();
  // The new manager takes over as soon as it is added, before any frame runs.
  EXPECT_EQ(GameManagerController::instance(), second);
  world.Frame(kStep);
  EXPECT_FALSE(firstRef) << "the old manager is destroyed, its count with it";
  EXPECT_EQ(GameManagerController::instance(), second);
  EXPECT_EQ(second->totalHeadShots, 0);
  world.Destroy(&second->gameObject());
  world.Frame(kStep);
  EXPECT_EQ(GameManagerController::instance(), nullptr);
}

TEST_F(GameManager, AsksTheDeviceForSixtyFramesASecond) {
  DeviceOptions options;
  // Starts at 30 so that the 60 read below can only come from the manager. The device is added
  // first, and no frame is needed for the request.
  options.targetFrameRate = 30;
  world.AddSystem(std::make_unique<Device>(options));
  Manager();
  EXPECT_EQ(world.system<Device>()->targetFrameRate(), 60);
}
}  // namespace
