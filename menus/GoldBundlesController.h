#pragma once
// The gold tab: a tapped bundle adds its coins at once (there is no payment step).
#include "menus/ShopScreen.h"

struct GoldBundle;

class GoldBundlesController : public ShopScreen {
 public:
  void PurchaseBundle(const GoldBundle& goldBundle) const;
};
