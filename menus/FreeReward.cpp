/*
 * Turns a tap into a video request; the video's end raises onRewardAction, whose listener pays the
 * coins or diamonds and then announces success. OnStarted wires both steps.
 */
#include "menus/FreeReward.h"

#include "menus/MenuWallet.h"
#include "menus/RewardedVideo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/PlayerWallet.h"

void FreeReward::OnStarted() {
  // Cleared before RewardUser is added, so no listener left from earlier can pay a second time for
  // one video.
  onRewardAction.RemoveAllListeners();
  onRewardAction.AddListener([this] { RewardUser(); });
  rewardButton = gameObject().GetComponent<UiButton>();
  if (rewardButton) rewardButton->onClick.AddListener([this] { OnClickRewardUser(); });
  // Chosen by the same flag as the payment in RewardUser, so the label and the amount paid agree.
  if (freePriceText) freePriceText->text = "+" + std::to_string(isFreeCoin ? freeCoins : freeDiamonds);
}

// The handle keeps a video that ends after the menu was left from reaching a destroyed button.
void FreeReward::OnClickRewardUser() {
  const Ref<FreeReward> self = this;
  if (!RequestRewardedVideo(world(), [self] {
        if (self) self->onRewardAction.Raise();
      }))
    onNoVideo.Raise();
}

void FreeReward::RewardUser() {
  if (playerWallet) {
    if (isFreeCoin)
      playerWallet->AddCoins(freeCoins);
    else
      playerWallet->AddCash(freeDiamonds);
  }
  RefreshMainMenuWallet();
  onSuccessfulRewarded.Raise();
}
