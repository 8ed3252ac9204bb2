#pragma once
// What the designer writes down for each item pack, free reward, offer and calendar day. The
// menu components carry these fields under the same names; the data fills them.
#include <cstdint>
#include <string>
#include <vector>

#include "types/OfferId.h"

class CustomGunsDetail;
class LevelDataFile;

struct ItemPackContents {
  std::string id;                  // the pack's name in the data and in the scene
  int32_t requiredGold = 0;        // price in coins
  bool isGernade = false;          // the pack holds grenades
  int32_t purchasedGerandes = 0;   // grenades in the pack
  bool isMedicKit = false;         // the pack holds medical kits
  int32_t purchasedMedics = 0;     // medical kits in the pack
};

struct FreeRewardContents {
  std::string id;                  // the reward's name in the data and in the scene
  bool isFreeCoin = false;         // true: coins; false: diamonds
  int32_t freeCoins = 0;           // coins granted
  bool isFreeDiamond = false;      // not acted on: diamonds are granted whenever isFreeCoin is false
  int32_t freeDiamonds = 0;        // diamonds granted
};

struct OfferContents {
  OfferId offerId = OfferId::specialoffer;       // which offer; its name is the saved key
  std::string title;                             // the panel's heading
  bool isWeaponOffer = false;                    // grants weaponsToUnlock
  std::vector<CustomGunsDetail*> weaponsToUnlock;
  bool isLevelOffer = false;                     // opens levelsToUnlock
  std::vector<LevelDataFile*> levelsToUnlock;
  bool isCoinOffer = false;                      // grants coinsToAllocate
  int32_t coinsToAllocate = 0;
  bool isDiamondOffer = false;                   // grants diamondsToAllocate
  int32_t diamondsToAllocate = 0;
  bool isRemoveAdd = false;                      // buys off the ads
};

struct DailyRewardContents {
  int32_t rewardedID = 0;                        // the day's number in the log line
  bool isGold = false;                           // grants rewardedGold, paid into the diamonds
  int32_t rewardedGold = 0;
  bool isDiamond = false;                        // not acted on
  int32_t rewardedDiamond = 0;                   // not acted on
  bool isGrenade = false;                        // grants rewardedGrenades
  int32_t rewardedGrenades = 0;
  bool isMedicKit = false;                       // grants rewardedMedicKits
  int32_t rewardedMedicKits = 0;
  bool isWeapon = false;                         // grants rewardedGuns
  std::vector<CustomGunsDetail*> rewardedGuns;
  bool isLevel = false;                          // unlocks levels
  std::vector<LevelDataFile*> levels;
};
