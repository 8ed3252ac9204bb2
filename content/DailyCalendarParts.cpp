// The daily-reward calendar as the menu shows it: the package's screen on its own canvas, each
// day's claim bound to that day's prize.
#include <array>
#include <string>

#include "content/EconomyParts.h"
#include "menus/DailyRewardCustom.h"
#include "menus/ShopCatalog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "progress/CustomGunsDetail.h"
#include "progress/ProgressCatalog.h"

namespace {
constexpr int kCalendarCanvasOrder = 50;  // above the menu, below the offers

// Builds one line per prize whose flag is set and ignores amounts whose flag is off. A day with
// gold 50 and grenades 2 gives "50 Diamonds", a line break, then "+2 Grenades"; a day with no flag
// set gives an empty label.
std::string PrizeLabel(const DailyRewardContents& day) {
  std::string text;
  // The break goes in front of every line but the first, so the label never ends in an empty line.
  auto add = [&text](const std::string& line) { text += (text.empty() ? "" : "\n") + line; };
  if (day.isGold) add(std::to_string(day.rewardedGold) + " Diamonds");
  if (day.isGrenade) add("+" + std::to_string(day.rewardedGrenades) + " Grenades");
  if (day.isMedicKit) add("+" + std::to_string(day.rewardedMedicKits) + " Medics");
  if (day.isWeapon)
    for (const CustomGunsDetail* weapon : day.rewardedGuns) add(weapon->weaponDisplayName);
  if (day.isLevel) add(std::to_string(day.levels.size()) + " levels open");
  return text;
}
}  // namespace

// `shop.dailyRewards` must hold at least `kDays` entries, and `progress` must outlive the
// calendar, because each day keeps pointers into it.
DailyRewardCalendar* BuildDailyCalendar(World& world, ProgressCatalog& progress, const ShopCatalog& shop) {
  GameObject* root = world.Create("DailyCalendarCanvas");
  root->AddComponent<Canvas>()->sortOrder = kCalendarCanvasOrder;
  root->AddComponent<UiBox>()->Fill();
  std::array<std::string, DailyCalendarWeek::kDays> labels;
  for (int i = 0; i < DailyCalendarWeek::kDays; ++i) labels[i] = PrizeLabel(shop.dailyRewards[i]);
  DailyRewardCalendar* calendar = BuildDailyRewardCalendar(*root, labels);
  for (int i = 0; i < DailyCalendarWeek::kDays; ++i) {
    auto* day = calendar->gameObject().AddComponent<DailyRewardCustom>();
    // Copies just the prize part of the component, so the wallet and the selection still have to
    // be set below.
    static_cast<DailyRewardContents&>(*day) = shop.dailyRewards[i];
    day->playerWallet = &progress.wallet();
    day->menuStats = &progress.selection();
    // Capturing the bare pointer relies on the day component sitting on the calendar's own object.
    calendar->onDayClaimed[i].AddListener([day] { day->ExecuteReward(); });
  }
  calendar->gameObject().SetActive(false);
  return calendar;
}
