#include "menus/MenuAds.h"

#include "platform/device/Device.h"
#include "platform/engine/World.h"

namespace {
constexpr int kAdMemoryMb = 2200;  // below this much memory the game asks for no ads at all
}  // namespace

namespace MenuAds {

bool MemoryGateOpen(const World& world) {
  const Device* device = world.system<Device>();
  return device && device->systemMemorySize() > kAdMemoryMb;
}

// TODO(ads): call Admob::Instance once the ad service is in main; until then no service runs,
// which every call site already treats as "skip the ad and go on".
void ShowBanner(const World& world, BannerTypes /*type*/) {
  if (!MemoryGateOpen(world)) return;
}

void ShowInterstitial(const World& world) {
  if (!MemoryGateOpen(world)) return;
}

void ShowRewarded(const World& world, std::function<void()> /*onRewarded*/) {
  if (!MemoryGateOpen(world)) return;
}

}  // namespace MenuAds
