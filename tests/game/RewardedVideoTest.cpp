// The reward buttons on the real ad service and its house network: a free reward or a free-weapon
// count is granted only for a video watched to its end, never for one closed early.
#include <gtest/gtest.h>

#include <memory>

#include "ads/Admob.h"
#include "menus/FreeReward.h"
#include "menus/GetFreeGun.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/packages/HouseAdNetwork.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiSystem.h"
#include "progress/CustomGunsDetail.h"
#include "progress/ProgressCatalog.h"

namespace {
// A world made of the real ad service over its house network, with headless input, lets the tests
// press reward buttons and see what reaches the save. A button's call starts a video, Run moves
// time on by fixed frames, and CloseTheCard ends the video early or late. The results are then
// read back from the in-memory store. The constructor has to let the first ad load before a test
// clicks, and CloseTheCard does the same for the next click.
class RewardedVideo : public testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  RewardedVideo() {
    GameSpeed::Restore();
    SavedState::SetCurrent(store.get());
    DeviceOptions device;
    device.memoryMbOverride = 3000;
    device.targetFrameRate = 0;
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<Device>(device));
    world.AddSystem(std::make_unique<Overlay>());
    network = HouseAdNetwork::Create(&world, HouseAdOptions{});
    Admob::CreateService(world, network);
    files.LoadFolder(Paths::Data());
    progress = std::make_unique<ProgressCatalog>(files);
    Run(2.0);  // initialised, first rewarded ad loaded
  }
  ~RewardedVideo() override {
    // These flags are static and outlive the fixture, so one left set would carry over into the
    // next test.
    Admob::AdmobRewardedComp = false;
    Admob::AdmobInterstitialComp = false;
    SavedState::SetCurrent(nullptr);
  }
  void Run(double seconds) {
    // Adding one half rounds to the nearest frame, so 5.5 s gives 330 steps even if the division
    // lands just under 330.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) world.Frame(kStep);
  }
  void CloseTheCard() {
    network->PressClose();
    Run(1.0);  // closed, and the next video loaded
  }

  std::unique_ptr<SavedState> store = SavedState::InMemory();
  World world;
  std::shared_ptr<HouseAdNetwork> network;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> progress;
};

TEST_F(RewardedVideo, AFreeRewardPaysOnlyForAVideoWatchedToItsEnd) {
  world.BeginBatch();
  auto* reward = world.Create("FreeCoins")->AddComponent<FreeReward>();
  reward->isFreeCoin = true;
  reward->freeCoins = 250;
  reward->playerWallet = &progress->wallet();
  world.EndBatch();
  ASSERT_TRUE(Admob::Instance && Admob::Instance->IsRewardedReady());

  reward->OnClickRewardUser();
  // Half a second short of the five-second video; the 5.5 s wait below passes its end by as much.
  Run(4.5);
  CloseTheCard();
  EXPECT_EQ(store->GetInt("Coins"), 0) << "closed early: nothing is earned";

  reward->OnClickRewardUser();
  Run(5.5);
  CloseTheCard();
  // Exactly 250 also shows that the early close paid nothing late and that the full video paid
  // once.
  EXPECT_EQ(store->GetInt("Coins"), 250);
}

TEST_F(RewardedVideo, AVideoClosedEarlyIsNotCountedTowardsAFreeWeapon) {
  world.BeginBatch();
  auto* counter = world.Create("FreeGun")->AddComponent<GetFreeGun>();
  counter->customGunDetail = progress->FindWeapon(WeaponName::Carbine);
  world.EndBatch();
  counter->WatchVideoForGun();
  Run(2.0);
  CloseTheCard();
  EXPECT_EQ(store->GetInt("CarbineFreeVideos"), 0);
  // The early close left the count at 0, so these three full videos alone must bring the Carbine.
  for (int i = 0; i < 3; ++i) {
    counter->WatchVideoForGun();
    Run(5.5);
    CloseTheCard();
  }
  EXPECT_EQ(store->GetInt("CarbineFreeVideos"), 3);
  EXPECT_TRUE(counter->customGunDetail->HasGun());
}
}  // namespace
