/*
 * Adds a tapped bundle's coins to the wallet, if one is set, then refreshes the menu's wallet.
 */
#include "menus/GoldBundlesController.h"

#include "menus/GoldBundle.h"
#include "menus/MenuWallet.h"
#include "progress/PlayerWallet.h"

void GoldBundlesController::PurchaseBundle(const GoldBundle& goldBundle) const {
  if (playerWallet) playerWallet->AddCoins(goldBundle.rewardedGold);
  RefreshMainMenuWallet();
}
