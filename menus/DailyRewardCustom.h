#pragma once
// What one day of the daily-reward calendar gives: gold (paid into the diamonds), grenades,
// medical kits, weapons, levels. The calendar raises its day's claim once; the scene binds it
// to ExecuteReward. Grenade and medical-kit stock starts at 2 the first time a grant touches it.
#include "menus/ShopContents.h"
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"

class PlayerWallet;
struct MenueSelectionStats;

class DailyRewardCustom : public Component, public DailyRewardContents {
 public:
  static constexpr int32_t kFirstStock = 2;      // what an absent stock counter starts from

  const MenueSelectionStats* menuStats = nullptr;  // not used by the grant
  const PlayerWallet* playerWallet = nullptr;      // receives the diamonds
  float delay = 0.5f;                              // seconds of game time before onGrandReward
  SceneNotification<> onGrandReward;               // raised `delay` after the grant

  void ExecuteReward();
  void OnCreated() override;
};
