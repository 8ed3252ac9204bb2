#pragma once
// The designer data of the menu's economy, read once from shop.json (bundles, item packs, free
// rewards), offers.json (the eight offers) and rewards.json (the calendar's seven days). Weapons
// and levels are named by their WeaponName and level id and point into the progress catalogue.
#include <vector>

#include "menus/DiamondBundle.h"
#include "menus/GoldBundle.h"
#include "menus/ShopContents.h"

class ProgressCatalog;
class RecordFiles;

class ShopCatalog {
 public:
  static constexpr const char* ShopFile = "shop.json";
  static constexpr const char* OffersFile = "offers.json";
  static constexpr const char* RewardsFile = "rewards.json";
  static constexpr int kCalendarDays = 7;

  // Refuses bad data with a DataError naming the file, the record and the field: an unknown
  // or missing field, an unknown enumeration value, weapon or level, a duplicate identity, a
  // negative price or amount, an offer or day flag without its contents, or not exactly one
  // record per bundle type, per offer and per calendar day.
  ShopCatalog(const RecordFiles& files, const ProgressCatalog& progress);

  std::vector<GoldBundle> goldBundles;           // in bundle-type order
  std::vector<DiamondBundle> diamondBundles;     // in bundle-type order
  std::vector<ItemPackContents> itemPacks;       // in file order
  std::vector<FreeRewardContents> freeRewards;   // in file order
  std::vector<OfferContents> offers;             // in file order: the rotation's order
  std::vector<DailyRewardContents> dailyRewards; // day 1 to day 7
};
