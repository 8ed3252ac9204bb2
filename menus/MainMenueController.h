#pragma once
// The menu's own controller: refreshes every balance text, asks the ad service for the menu's
// banner, releases the cursor, and carries the small handlers the menu's buttons are bound to.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class LevelDataFile;
class MenueSelectionStats;
class PlayerWallet;
class UiText;

class MainMenueController : public Component {
 public:
  static inline MainMenueController* instance = nullptr;  // the menu's controller

  MenueSelectionStats* menueStats = nullptr;  // the shared selection
  const PlayerWallet* playerWallet = nullptr; // the wallet
  // One balance text on each screen that shows it; all of them show the diamonds.
  Ref<UiText> CoinsMainMenu;
  Ref<UiText> CoinsModesSelection;
  Ref<UiText> DesertModeLevels;
  Ref<UiText> Snow;
  Ref<UiText> Industrial;
  Ref<UiText> OldArea;
  Ref<UiText> Season2;
  Ref<UiText> Foreset;
  Ref<UiText> city;
  Ref<UiText> village;
  Ref<UiText> season3;
  Ref<UiText> Equipment;
  Ref<UiText> coinsTxt;
  // Screens beyond the thirteen above show the diamonds too.
  std::vector<Ref<UiText>> extraDiamondTexts;
  // Beside each diamond balance the coins, so a player can plan a purchase that costs coins.
  std::vector<Ref<UiText>> coinBalanceTexts;

  MainMenueController();

  void UpdateEconomics() const;
  void ModeSelected(LevelDataFile* modeLevel) const;
  void BuyRemoveAdd() const;
  void ShowRewarded() const;
  void ShowInterstitial() const;
  void InterstitialTesting() const;
  void ExitGame() const;
  void OpenLink(const std::string& link) const;
  void ShowUnlockAllWeaponsOffer() const {}
  void ShowFundsOffer() const {}
  void PlayGame() const {}

  // The thirteen diamond texts in the order they are refreshed.
  std::vector<const Ref<UiText>*> diamondTexts() const;

  void OnCreated() override;
  void OnEnabled() override;
  void OnStarted() override;
  void OnDestroyed() override;
};
