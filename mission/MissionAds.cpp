#include "mission/MissionAds.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace {
constexpr int kMemoryGateMb = 2200;  // below this a phone struggles to hold an ad card
constexpr float kFixedStep = 0.02f;  // physics step at normal speed
}

bool MissionAds::MemoryGateOpen(World& world) {
  const Device* device = world.system<Device>();
  return device && device->systemMemorySize() > kMemoryGateMb;
}

void MissionAds::ShowInterstitial(World& /*world*/, std::function<void()> then) {
  if (then) then();
}

void MissionAds::ShowRewarded(World& /*world*/, std::function<void()> /*onRewarded*/) {}

bool MissionAds::RewardedReady(World& /*world*/) { return false; }

void MissionAds::LeaveMission(World& world, const std::string& scene) {
  Time::SetTimeScale(1.0f);
  Time::SetFixedDeltaTime(kFixedStep);
  World* w = &world;
  auto load = [w, scene] { w->LoadScene(scene); };
  if (MemoryGateOpen(world)) ShowInterstitial(world, load);
  else load();
}
