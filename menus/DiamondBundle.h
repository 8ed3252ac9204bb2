#pragma once
// A diamond bundle of the shop: tapping it adds its diamonds at once; the price is only shown.
#include <cstdint>

#include "types/DiamondBundleType.h"

struct DiamondBundle {
  DiamondBundleType bundleType = DiamondBundleType::diamondbundle1;  // the bundle's identity
  int32_t rewardedGold = 0;                                          // diamonds granted (the field is shared with gold)
  int32_t price = 0;                                                 // displayed price
};
