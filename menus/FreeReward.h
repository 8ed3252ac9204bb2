#pragma once
// A free reward button: a fixed amount of coins (or, when isFreeCoin is false, diamonds). A tap
// asks for a rewarded video, and the reward is granted only when that video was watched to its
// end; RewardUser is the grant itself.
#include "menus/ShopContents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class PlayerWallet;
class UiButton;
class UiText;

class FreeReward : public Component, public FreeRewardContents {
 public:
  const PlayerWallet* playerWallet = nullptr;  // receives the reward
  Ref<UiText> freePriceText;                   // "+250", optional
  SceneNotification<> onRewardAction;          // raised when the video was watched to its end
  Ref<UiButton> rewardButton;                  // the button on the same object
  SceneNotification<> onSuccessfulRewarded;    // after the grant
  SceneNotification<> onNoVideo;               // no video could be shown: the scene says so

  void OnClickRewardUser();
  void RewardUser();
  void OnStarted() override;
};
