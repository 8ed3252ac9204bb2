/*
 * Labels a pack button at start and, when it is pressed, trades coins for stock kept in the saved
 * state.
 */
#include "menus/ItemBundle.h"

#include "menus/MenuWallet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SavedState.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "progress/PlayerWallet.h"
#include "progress/SavedKeys.h"

void ItemBundle::OnStarted() {
  if (auto* button = gameObject().GetComponent<UiButton>()) button->onClick.AddListener([this] { BuyPack(); });
  const std::string priceText = std::to_string(requiredGold) + "  Gold";
  if (isMedicKit) {
    if (rewardTxt) rewardTxt->text = "+" + std::to_string(purchasedMedics) + " Medics";
    if (price) price->text = priceText;
  }
  if (isGernade) {
    if (rewardTxt) rewardTxt->text = "+" + std::to_string(purchasedGerandes) + " Gernades";
    if (price) price->text = priceText;
  }
}

void ItemBundle::BuyPack() {
  if (!playerWallet) return;
  // A balance equal to the price is enough: 200 coins buy a pack that costs 200. This check comes
  // before any change, so a refusal leaves both wallet and stock untouched.
  if (playerWallet->GetCoins() < requiredGold) {
    Log::Error("Not enough Gold");
    onNotEnoughGold.Raise();
    return;
  }
  playerWallet->BuyItemFromCoins(requiredGold);
  SavedState& store = SavedState::Get();
  if (isGernade) store.AddInt(SavedKeys::PreviousGernades, purchasedGerandes);
  if (isMedicKit) store.AddInt(SavedKeys::PreviousMedics, purchasedMedics);
  // Comes after the charge, because the refresh writes whatever the wallet holds at that moment.
  RefreshMainMenuWallet();
}
