/*
 * Hands the mission's ad requests to the live ad service and, for an interstitial, runs the
 * continuation itself when there is none.
 */
#include "mission/MissionAds.h"

#include "ads/Admob.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

bool MissionAds::MemoryGateOpen(World& world) {
  const Device* device = world.system<Device>();
  return device && Admob::MemoryGateOpen(*device);
}

void MissionAds::ShowInterstitial(World& /*world*/, std::function<void()> then) {
  if (Admob::Instance) Admob::Instance->ShowInterstitialAd(std::move(then));
  else if (then) then();
}

void MissionAds::ShowRewarded(World& /*world*/, std::function<void()> onRewarded) {
  if (Admob::Instance) Admob::Instance->ShowRewardedAd(std::move(onRewarded));
}

bool MissionAds::RewardedReady(World& /*world*/) { return Admob::Instance && Admob::Instance->IsRewardedReady(); }

void MissionAds::LeaveMission(World& world, const std::string& scene) {
  GameSpeed::Restore();
  World* w = &world;
  // May run after this call has returned, so it owns a copy of the scene name; the world is held
  // by plain pointer and must still exist then.
  auto load = [w, scene] { w->LoadScene(scene); };
  if (MemoryGateOpen(world)) ShowInterstitial(world, load);
  else load();
}
