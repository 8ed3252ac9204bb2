#pragma once
// One gold bundle tile: its amount and "comming Soon" where a price would be; a tap hands the
// bundle to the gold tab above it.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

struct GoldBundle;
class UiText;

class GoldBundleUI : public Component {
 public:
  const GoldBundle* bundleFile = nullptr;  // the bundle this tile sells
  Ref<UiText> rewardedGoldText;            // "x  1000"
  Ref<UiText> priceText;                   // "comming Soon"

  void SetUpValues();
  void PurchaseBundle();
  void OnEnabled() override { SetUpValues(); }
};
