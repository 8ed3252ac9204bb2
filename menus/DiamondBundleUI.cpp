/*
 * Fills a tile's labels from its bundle and passes a tap to the controller found among its
 * parents. Without a bundle the labels stay as they are and a tap does nothing.
 */
#include "menus/DiamondBundleUI.h"

#include "menus/DiamondBundle.h"
#include "menus/DiamondBundlesController.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiText.h"

void DiamondBundleUI::SetUpValues() {
  if (!bundleFile) return;
  if (rewardedDiamond) rewardedDiamond->text = "x  " + std::to_string(bundleFile->rewardedGold);
  if (priceText) priceText->text = std::to_string(bundleFile->price);
}

void DiamondBundleUI::PurchaseBundle() {
  DiamondBundlesController* controller = gameObject().GetComponentInParent<DiamondBundlesController>();
  if (controller && bundleFile) controller->PurchaseBundle(*bundleFile);
}
