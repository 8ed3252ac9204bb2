#pragma once
// The weapon screen: the list of weapons, the shown weapon's model, price and statistic rows,
// buying for diamonds, upgrading for coins, and equipping, which is also the step into the
// mission: a campaign level loads after the loading screen, a team match goes on to its screen.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "types/UpdateComponentType.h"

class CustomGunsDetail;
class GameObject;
class GunComponent3D_bl;
class GunComponentUI;
class GunUpdateComponentUI;
class MainMenueController;
class MenueSelectionStats;
class PlayerWallet;
class UiBox;
class UiText;

class GunsSelectionController : public Component {
 public:
  static constexpr float kLoadDelay = 4.0f;        // seconds the loading screen shows before the level loads
  static constexpr float kNoticeSeconds = 1.0f;    // real seconds a refusal shows
  static constexpr float kListReturnSeconds = 0.5f;

  MenueSelectionStats* menueStats = nullptr;          // the shared selection
  const PlayerWallet* playerWallet = nullptr;         // the wallet
  std::vector<Ref<GunComponent3D_bl>> weaponsList;    // one model entry per weapon
  std::vector<Ref<GunComponentUI>> gunUIcomponents;   // one button per weapon, same order
  std::vector<Ref<GunUpdateComponentUI>> updateableComponents;  // the statistic rows
  Ref<UiBox> contentPanel;                            // the scrolling list of buttons
  Ref<UiText> weaponPrice;                            // price of the shown weapon
  Ref<GameObject> buyWeaponButton;
  Ref<GameObject> equipButton;
  Ref<UiText> weaponNameTxt;                          // name of the shown weapon
  Ref<GameObject> loadingScreen;                      // shown while a level loads
  Ref<GameObject> unlockAllButton;                    // the unlock-all-weapons offer
  Ref<GameObject> NoCash;                             // the not-enough-diamonds notice
  std::vector<Ref<GameObject>> guns;                  // hidden while a level loads
  Ref<MainMenueController> mainMenueController;       // refreshes the balances
  // Upgrades: the short notice that says why a step was refused.
  Ref<GameObject> upgradeNotice;
  Ref<UiText> upgradeNoticeText;

  GunsSelectionController();

  void GunSelected(const GunComponentUI& gunComponentUI);
  void BuyWeapon();
  void BuyWeaponFree();
  void EquipWeapon();
  void LoadLevel();
  void ChangeWeapon(bool isNext);
  // The arrows beside the model: the next (or previous) model, and its weapon shown as if its
  // button had been tapped, so price, buy and equip follow the model.
  void StepShownWeapon(bool isNext);
  void UnlockallBought() const;
  void showUnlockall() const;
  void SelectLastEquippedWeapon();
  void UpdateButtonStates();
  void RefreshUpdateValues(const CustomGunsDetail* gunDetails) const;
  void ShowWatchVideoButtons(const CustomGunsDetail* gun, bool disableAll) const;
  void LookForOffer() const {}
  void ShowMultiplayerScreen() const {}
  // One upgrade step of the shown weapon's statistic for its price in coins; refused with a
  // short notice when the weapon is not owned, no step is left or the coins are short.
  bool BuyUpgrade(UpdateComponentType statistic);
  bool loadingLevel() const { return IsInvoking("LoadLevel"); }  // equipped: the level is on its way
  CustomGunsDetail* currentnGun() const { return currentnGun_; }
  int currentweapon() const { return currentweapon_; }

  void OnEnabled() override;
  void OnStarted() override;

 private:
  Routine NoCashFalse();
  Routine ShowUpgradeNotice(const char* text);
  void RefreshBalances() const;

  CustomGunsDetail* currentnGun_ = nullptr;           // the weapon shown now: what buy and equip act on
  int currentweapon_ = 1;                             // 1-based model shown by the arrows
};
