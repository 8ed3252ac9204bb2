#pragma once
// The free-weapon counter on a weapon card: each rewarded video watched to its end counts one,
// and when the count reaches the weapon's `watchVideos` the weapon is the player's. The count is
// saved under the weapon's name followed by "FreeVideos", so it survives a restart.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class CustomGunsDetail;
class UiText;

class GetFreeGun : public Component {
 public:
  const CustomGunsDetail* customGunDetail = nullptr;  // the weapon; its watchVideos is the target
  int adsCount = 0;                                   // videos needed
  Ref<UiText> adsCountTxt;                            // "/3"
  int currentWatchedAdsCount = 0;                     // videos counted so far, from the saved state
  Ref<UiText> currentWatchedAdsCountTxt;              // "1"
  SceneNotification<> onCountComplete;                // the count reached adsCount
  SceneNotification<> onNoVideo;                      // no video could be shown: the scene says so

  void VideoWatched();
  void WatchVideoForGun();                            // the card's watch button
  void OnEnabled() override;
};
