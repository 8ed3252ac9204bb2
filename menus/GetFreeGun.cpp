/*
 * Counts watched videos towards a weapon: enabling loads the target and the saved count, and each
 * finished video saves the new count and compares it with the target.
 */
#include "menus/GetFreeGun.h"

#include "menus/RewardedVideo.h"
#include "platform/engine/SavedState.h"
#include "platform/ui/UiText.h"
#include "progress/CustomGunsDetail.h"
#include "progress/SavedKeys.h"

void GetFreeGun::OnEnabled() {
  if (!customGunDetail) return;
  adsCount = customGunDetail->watchVideos;
  currentWatchedAdsCount = SavedState::Get().GetInt(SavedKeys::FreeVideos(customGunDetail->weaponName));
  if (adsCountTxt) adsCountTxt->text = "/" + std::to_string(adsCount);
  if (currentWatchedAdsCountTxt) currentWatchedAdsCountTxt->text = std::to_string(currentWatchedAdsCount);
}

void GetFreeGun::WatchVideoForGun() {
  // Tested again when the video ends, since the card may be gone by then.
  const Ref<GetFreeGun> self = this;
  if (!RequestRewardedVideo(world(), [self] {
        if (self) self->VideoWatched();
      }))
    onNoVideo.Raise();
}

void GetFreeGun::VideoWatched() {
  ++currentWatchedAdsCount;
  if (customGunDetail) SavedState::Get().SetInt(SavedKeys::FreeVideos(customGunDetail->weaponName), currentWatchedAdsCount);
  if (currentWatchedAdsCountTxt) currentWatchedAdsCountTxt->text = std::to_string(currentWatchedAdsCount);
  // Equality lets the grant run once: with a target of 3, counts 1 and 2 return here, 3 goes on,
  // and 4 returns again.
  if (currentWatchedAdsCount != adsCount) return;
  if (customGunDetail) customGunDetail->PurchaseGun();
  onCountComplete.Raise();
}
