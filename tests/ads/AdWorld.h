#pragma once
// A world with the ad service on the house network, the way the program sets it up: input, the
// interface, the device (memory, network and build kind as a test chooses) and an overlay, with
// the house network's latency and fill rate under the test's control and the log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/Admob.h"
#include "ads/GameManagerDemo.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/packages/HouseAdNetwork.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiSystem.h"
#include "progress/SavedKeys.h"

// The house network with a latency of its own and the other settings at their defaults.
inline HouseAdOptions WithLatency(double seconds) {
  HouseAdOptions options;
  options.latencySeconds = seconds;
  return options;
}

struct AdSetup {
  int memoryMb = 3000;
  bool developmentBuild = true;
  bool offline = false;
  bool adsOff = false;
  double fillRate = 1.0;
  double latency = 0.5;
  double adGapSeconds = 0;  // every call site's ad, unless a test is about the pacing
};

class AdWorld : public testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  AdWorld() {
    GameSpeed::Restore();
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    ForgetStatics();
  }
  ~AdWorld() override {
    ForgetStatics();
    SavedState::SetCurrent(nullptr);
    GameSpeed::Restore();
  }

  // The statics outlive a world, as they outlive scene loads in the game.
  static void ForgetStatics() {
    Admob::AdmobInterstitialComp = false;
    Admob::AdmobRewardedComp = false;
    Admob::admobBannerView.reset();
    Admob::admobBannerViewRectangle.reset();
    GameManagerDemo::NextInterstitailComp = false;
    GameManagerDemo::SkipRewardedComp = false;
  }

  void Start(const AdSetup& setup = {}) {
    DeviceOptions device;
    device.memoryMbOverride = setup.memoryMb;
    device.developmentBuild = setup.developmentBuild;
    device.offline = setup.offline;
    device.targetFrameRate = 0;
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<Device>(device));
    world.AddSystem(std::make_unique<Overlay>());
    HouseAdOptions options;
    options.fillRate = setup.fillRate;
    options.latencySeconds = setup.latency;
    options.online = [offline = setup.offline] { return !offline; };
    network = HouseAdNetwork::Create(&world, options);
    AdServiceOptions service;
    service.adsOff = setup.adsOff;
    service.adGapSeconds = setup.adGapSeconds;
    admob = Admob::CreateService(world, network, service);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kStep);
  }
  void Run(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

  // Lets the network initialise and load its first interstitial and rewarded ad.
  void StartAndLoad(const AdSetup& setup = {}) {
    Start(setup);
    Run(setup.latency * 2 + 0.1);
  }

  // What the close button does when a person taps it, then the frame that hands the events over.
  void TapClose() {
    network->PressClose();
    Frames(1);
  }

  World world;
  std::unique_ptr<SavedState> store;
  std::shared_ptr<HouseAdNetwork> network;
  Admob* admob = nullptr;
  LogCapture log;
};
