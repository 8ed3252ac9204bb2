#pragma once
// One diamond bundle tile: its amount and its shown price; a tap hands the bundle to the
// diamond tab above it.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

struct DiamondBundle;
class UiText;

class DiamondBundleUI : public Component {
 public:
  const DiamondBundle* bundleFile = nullptr;  // the bundle this tile sells
  Ref<UiText> rewardedDiamond;                // "x  50"
  Ref<UiText> priceText;                      // the price in decimal

  void SetUpValues();
  void PurchaseBundle();
  void OnEnabled() override { SetUpValues(); }
};
