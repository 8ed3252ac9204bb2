/*
 * Credits a tapped bundle's amount to the wallet, if one is set, then refreshes the menu's wallet.
 */
#include "menus/DiamondBundlesController.h"

#include "menus/DiamondBundle.h"
#include "menus/MenuWallet.h"
#include "progress/PlayerWallet.h"

void DiamondBundlesController::PurchaseBundle(const DiamondBundle& goldBundle) const {
  if (playerWallet) playerWallet->AddCash(goldBundle.rewardedGold);
  RefreshMainMenuWallet();
}
