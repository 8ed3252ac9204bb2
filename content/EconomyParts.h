#pragma once
// The menu's economy as the menu scene places it: the shop panel with its five tabs, the offer
// panels (kept across loads with their controller), and the daily-reward calendar that comes
// up on top of the menu once a day before the day's offer.
#include <functional>
#include <memory>

class CustomGunsDetail;
class DailyRewardCalendar;
class GameObject;
class OfferPanelsController_B;
class ProgressCatalog;
class RecordFiles;
class ShopCatalog;
class World;

// What the economy screens ask of the menu around them.
struct EconomyLinks {
  std::function<void(CustomGunsDetail&)> openWeapon;  // a weapon card: show it on the weapon screen
  std::function<void()> openCalendar;                 // the free-stuff tab's calendar button
};

// Reads shop.json, offers.json and rewards.json; a DataError names what is wrong.
std::shared_ptr<const ShopCatalog> LoadShopCatalog(const RecordFiles& files, const ProgressCatalog& progress);

// Fills `panel` (the menu's shop panel, stretched over the screen below the menu's header).
void FillShopPanel(GameObject& panel, ProgressCatalog& progress, const ShopCatalog& shop, const EconomyLinks& links);

// The offer panels under one canvas above the menu, with their controller; a later copy gives
// way to the first. Every panel starts hidden.
OfferPanelsController_B* BuildOfferPanels(World& world, ProgressCatalog& progress, const ShopCatalog& shop);

// The calendar under its own canvas above the menu, its seven days bound to their prizes;
// hidden until shown.
DailyRewardCalendar* BuildDailyCalendar(World& world, ProgressCatalog& progress, const ShopCatalog& shop);
