/*
 * Hands the reward callback to the ad service once the service, the device, the memory gate and a
 * loaded video are all in place; otherwise it returns false and the callback is dropped without
 * running.
 */
#include "menus/RewardedVideo.h"

#include "ads/Admob.h"
#include "platform/device/Device.h"
#include "platform/engine/World.h"

bool RequestRewardedVideo(World& world, std::function<void()> onWatched) {
  Admob* ads = Admob::Instance;
  const Device* device = world.system<Device>();
  if (!ads || !device || !Admob::MemoryGateOpen(*device) || !ads->IsRewardedReady()) return false;
  ads->ShowRewardedAd(std::move(onWatched));
  return true;
}
