/*
 * Funnels the menu's ad requests through Service, which yields the ad service only when one is
 * running and the memory gate is open.
 */
#include "menus/MenuAds.h"

#include "ads/Admob.h"
#include "platform/device/Device.h"
#include "platform/engine/World.h"

namespace MenuAds {

// A world without a Device counts as closed, so no ads are requested there.
bool MemoryGateOpen(const World& world) {
  const Device* device = world.system<Device>();
  return device && Admob::MemoryGateOpen(*device);
}

namespace {
// The running service when this device may show ads; none otherwise.
Admob* Service(const World& world) { return Admob::Instance && MemoryGateOpen(world) ? Admob::Instance : nullptr; }
}  // namespace

void ShowBanner(const World& world, BannerTypes type) {
  if (Admob* ads = Service(world)) ads->ShowBannerAd(type);
}

float TopBannerHeight(const World& world) {
  const Admob* ads = Service(world);
  return ads ? ads->TopBannerHeight(kTopBanner) : 0.0f;
}

void MenuShown(const World& world) {
  if (Admob* ads = Service(world)) ads->MenuShown();
}

void ShowInterstitial(const World& world) {
  if (Admob* ads = Service(world)) ads->ShowInterstitialAd();
}

void ShowRewarded(const World& world, std::function<void()> onRewarded) {
  Admob* ads = Service(world);
  // The callback is dropped here without being called, so no reward is given when no ad can show.
  if (!ads) return;
  // An empty std::function tests false, which sends the default argument to the overload without a
  // callback.
  if (onRewarded) ads->ShowRewardedAd(std::move(onRewarded));
  else ads->ShowRewardedAd();
}

}  // namespace MenuAds
