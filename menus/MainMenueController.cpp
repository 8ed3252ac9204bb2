/*
 * Holds the menu's shared balance display and its button handlers. Other menu code reaches it
 * through the static instance and calls UpdateEconomics after a purchase, since the texts do not
 * follow the wallet by themselves. Ads go through MenuAds, and device requests are made only when
 * a Device system exists.
 */
#include "menus/MainMenueController.h"

#include <string>

#include "menus/DailyCalendarPrompt.h"
#include "menus/MenuAds.h"
#include "platform/device/Device.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/World.h"
#include "platform/ui/UiText.h"
#include "progress/MenueSelectionStats.h"
#include "progress/PlayerWallet.h"
#include "progress/SavedKeys.h"

namespace {
constexpr int kMenuFrameRate = 60;
}  // namespace

MainMenueController::MainMenueController() {
  RegisterOperation("UpdateEconomics", [this] { UpdateEconomics(); });
  RegisterOperation("BuyRemoveAdd", [this] { BuyRemoveAdd(); });
  RegisterOperation("ShowRewarded", [this] { ShowRewarded(); });
  RegisterOperation("ShowInterstitial", [this] { ShowInterstitial(); });
  RegisterOperation("ExitGame", [this] { ExitGame(); });
}

// Set at creation so that it is ready by the time GunsSelectionController reads it in its own
// OnStarted.
void MainMenueController::OnCreated() { instance = this; }

void MainMenueController::OnDestroyed() {
  // Clears the pointer only if it still refers to this object, so a controller created later is
  // not unregistered by the old one going away.
  if (instance == this) instance = nullptr;
}

void MainMenueController::OnEnabled() {
  UpdateEconomics();
  MenuAds::ShowBanner(world(), MenuAds::kTopBanner);
}

void MainMenueController::OnStarted() {
  if (Device* device = world().system<Device>()) {
    device->SetCursorLocked(false);
    device->SetTargetFrameRate(kMenuFrameRate);
  }
  DailyCalendarPrompt::ShowOnMenuStart(world());
  MenuAds::MenuShown(world());
}

// Returns pointers to the member references, valid only while this controller lives. The order
// matters, because UpdateEconomics stops at the first empty one.
std::vector<const Ref<UiText>*> MainMenueController::diamondTexts() const {
  return {&CoinsMainMenu, &CoinsModesSelection, &DesertModeLevels, &Snow,   &Industrial, &OldArea, &Season2,
          &Foreset,       &city,                &village,          &season3, &Equipment,  &coinsTxt};
}

void MainMenueController::UpdateEconomics() const {
  if (!playerWallet) return;
  const std::string diamonds = std::to_string(playerWallet->GetDiamonds());
  for (const Ref<UiText>* text : diamondTexts()) {
    UiText* shown = text->get();
    // This leaves the whole method: with Snow empty, the three texts before it are updated, while
    // the later ones, the extra texts and the coin texts keep their old values.
    if (!shown) return;  // a missing text stops the refresh there
    shown->text = diamonds;
  }
  // Unlike the fixed list above, an empty entry here or among the coin texts is skipped and the
  // rest are still written.
  for (const Ref<UiText>& text : extraDiamondTexts)
    if (UiText* shown = text.get()) shown->text = diamonds;
  const std::string coins = std::to_string(playerWallet->GetCoins());
  for (const Ref<UiText>& text : coinBalanceTexts)
    if (UiText* shown = text.get()) shown->text = coins;
}

void MainMenueController::ModeSelected(LevelDataFile* modeLevel) const {
  if (menueStats) menueStats->selectedLevel = modeLevel;
}

void MainMenueController::BuyRemoveAdd() const { SavedState::Get().SetInt(SavedKeys::RemoveAds, 1); }

void MainMenueController::ShowRewarded() const { MenuAds::ShowRewarded(world()); }

void MainMenueController::ShowInterstitial() const { MenuAds::ShowInterstitial(world()); }

void MainMenueController::InterstitialTesting() const { MenuAds::ShowInterstitial(world()); }

void MainMenueController::ExitGame() const {
  // Without a Device, as the world may have none, the quit request goes straight to the world.
  if (const Device* device = world().system<Device>()) device->Quit(world());
  else world().RequestQuit();
}

void MainMenueController::OpenLink(const std::string& link) const {
  if (const Device* device = world().system<Device>()) device->OpenLink(link);
}
