#pragma once
// A gold bundle of the shop: tapping it adds its coins at once. The price is only shown (there
// is no payment step), and gold bundles show "comming Soon" instead.
#include <cstdint>

#include "types/CoinsBundleType.h"

struct GoldBundle {
  CoinsBundleType bundleType = CoinsBundleType::goldbundle1;  // the bundle's identity
  int32_t rewardedGold = 0;                                   // coins granted
  int32_t price = 0;                                          // displayed price
};
