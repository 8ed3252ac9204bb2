/*
 * Fills a tile's amount from its bundle, with a fixed text as the price, and passes a tap to the
 * controller among its parents. Without a bundle neither step acts.
 */
#include "menus/GoldBundleUI.h"

#include "menus/GoldBundle.h"
#include "menus/GoldBundlesController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiText.h"

void GoldBundleUI::SetUpValues() {
  if (!bundleFile) return;
  if (rewardedGoldText) rewardedGoldText->text = "x  " + std::to_string(bundleFile->rewardedGold);
  if (priceText) priceText->text = "comming Soon";
}

void GoldBundleUI::PurchaseBundle() {
  GoldBundlesController* controller = gameObject().GetComponentInParent<GoldBundlesController>();
  if (controller && bundleFile) controller->PurchaseBundle(*bundleFile);
}
