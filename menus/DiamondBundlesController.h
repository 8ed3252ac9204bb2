#pragma once
// The diamond tab: a tapped bundle adds its diamonds at once (there is no payment step).
#include "menus/ShopScreen.h"

struct DiamondBundle;

class DiamondBundlesController : public ShopScreen {
 public:
  void PurchaseBundle(const DiamondBundle& goldBundle) const;
};
