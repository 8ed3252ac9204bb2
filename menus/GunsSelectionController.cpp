/*
 * Tracks one current weapon and sends buying, upgrading and equipping through it. GunSelected is
 * the hub: opening the screen, an arrow step and the refresh after a purchase or equip all end
 * there, and it resets the current weapon, the buttons, the price and the statistic rows together.
 * The model list and the button list are walked with a shared index, so their order must match.
 * Wallet and weapon records change first and the screen is redrawn after, because the redraw reads
 * them back.
 */
#include "menus/GunsSelectionController.h"

#include <algorithm>
#include <string>

#include "menus/GunComponent3D_bl.h"
#include "menus/GunComponentUI.h"
#include "menus/GunUpdateComponentUI.h"
#include "menus/MainMenueController.h"
#include "menus/MenuAds.h"
#include "menus/MenueScreensController_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTween.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "progress/PlayerWallet.h"
#include "progress/SavedKeys.h"

namespace {

// A reference that resolves to nothing is skipped, so callers can pass scene objects that were not
// set.
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// Applies one step of a statistic; false when the statistic has no priced step.
bool StepOf(const CustomGunsDetail& gun, UpdateComponentType statistic) {
  // The default covers None and every statistic without a step; BuyUpgrade turns that false into a
  // refusal.
  switch (statistic) {
    case UpdateComponentType::Zoom: gun.UpdateZoom(); return true;
    case UpdateComponentType::Damage: gun.UpdateDamage(); return true;
    case UpdateComponentType::BulletsPerClip: gun.UpdateBulletsPerClip(); return true;
    case UpdateComponentType::Stability: gun.UpdateStability(); return true;
    default: return false;
  }
}

// The effective value a step changes, to tell a step that did something from one at its cap.
float EffectiveOf(const CustomGunsDetail& gun, UpdateComponentType statistic) {
  // BuyUpgrade reads this before and after a step and compares with ==, so both readings must go
  // through the same conversion.
  switch (statistic) {
    case UpdateComponentType::Zoom: return gun.GetZoom();
    case UpdateComponentType::Damage: return static_cast<float>(gun.Getdamage());
    case UpdateComponentType::BulletsPerClip: return static_cast<float>(gun.GetBuleltsPerClip());
    case UpdateComponentType::Stability: return gun.GetStability();
    default: return 0.0f;
  }
}

}  // namespace

GunsSelectionController::GunsSelectionController() {
  // The name must stay equal to the one EquipWeapon passes to Invoke and loadingLevel() passes to
  // IsInvoking.
  RegisterOperation("LoadLevel", [this] { LoadLevel(); });
  RegisterOperation("BuyWeapon", [this] { BuyWeapon(); });
  RegisterOperation("EquipWeapon", [this] { EquipWeapon(); });
  RegisterOperation("BuyWeaponFree", [this] { BuyWeaponFree(); });
  RegisterOperation("UnlockallBought", [this] { UnlockallBought(); });
}

// Until this is set, RefreshBalances does nothing.
void GunsSelectionController::OnStarted() { mainMenueController = MainMenueController::instance; }

void GunsSelectionController::OnEnabled() {
  // The selection must be settled before the loop, which looks for the button holding selectedGun
  // and shows that weapon as current.
  showUnlockall();
  SelectLastEquippedWeapon();
  for (const Ref<GunComponentUI>& ref : gunUIcomponents) {
    const GunComponentUI* button = ref.get();
    if (!button || !menueStats || button->gunFile != menueStats->selectedGun) continue;
    GunSelected(*button);
    if (UiBox* content = contentPanel.get()) UiTween::MoveAnchored(*content, {0, 0}, kListReturnSeconds);
  }
}

// With nothing equipped and no free weapon in the list, selectedGun keeps its earlier value.
void GunsSelectionController::SelectLastEquippedWeapon() {
  if (!menueStats) return;
  CustomGunsDetail* last = nullptr;
  for (const Ref<GunComponent3D_bl>& entry : weaponsList)
    if (const GunComponent3D_bl* e = entry.get(); e && e->gunFile && e->gunFile->isEquipped()) last = e->gunFile;
  // The search above does not stop at a match, so if several records are marked equipped, the last
  // in list order wins.
  if (last) {
    menueStats->selectedGun = last;
    return;
  }
  // First-time fallback: the first free weapon is selected and also marked equipped, so the next
  // call finds it in the search above.
  for (const Ref<GunComponent3D_bl>& entry : weaponsList) {
    const GunComponent3D_bl* e = entry.get();
    if (!e || !e->gunFile || !e->gunFile->isFree) continue;
    menueStats->selectedGun = e->gunFile;
    e->gunFile->SetEquipped(true);
    return;
  }
}

// Visits every button, since the ones not chosen need their highlight cleared and their models
// hidden too. Records are matched by weapon name rather than by pointer. If none matches, the
// current weapon stays as it was and the rows are refreshed with null.
void GunsSelectionController::GunSelected(const GunComponentUI& selected) {
  CustomGunsDetail* found = nullptr;
  for (size_t i = 0; i < gunUIcomponents.size(); ++i) {
    const GunComponentUI* button = gunUIcomponents[i].get();
    if (!button) continue;
    button->OnSelected(button == &selected);
    // The model list may be shorter than the button list; the extra buttons simply have no model
    // to switch.
    const GunComponent3D_bl* model = i < weaponsList.size() ? weaponsList[i].get() : nullptr;
    if (model) model->gameObject().SetActive(model->GetGunName() == selected.GetWeaponName());
    CustomGunsDetail* record = button->gunFile;
    if (!record || record->weaponName != selected.GetWeaponName()) continue;
    const bool owned = record->HasGun();
    Show(buyWeaponButton, !owned);
    if (UiText* price = weaponPrice.get()) price->text = std::to_string(record->weaponPrice);
    currentnGun_ = found = record;
    Show(equipButton, owned);
    if (UiText* name = weaponNameTxt.get()) name->text = std::string(NameOf(record->weaponName));
    ShowWatchVideoButtons(record, owned);
    // Turns the 0-based index into the 1-based position: the button at index 2 gives 3, and the
    // next arrow step goes to 4.
    currentweapon_ = static_cast<int>(i) + 1;  // the arrows go on from the weapon shown
  }
  RefreshUpdateValues(found);
}

// With disableAll set, as it is for an owned weapon, every reward button is hidden; otherwise only
// the one belonging to the given weapon shows.
void GunsSelectionController::ShowWatchVideoButtons(const CustomGunsDetail* gun, bool disableAll) const {
  for (const Ref<GunComponent3D_bl>& entry : weaponsList) {
    const GunComponent3D_bl* e = entry.get();
    if (!e || !e->freeRewardButton) continue;
    Show(e->freeRewardButton, !disableAll && e->gunFile == gun);
  }
}

void GunsSelectionController::RefreshUpdateValues(const CustomGunsDetail* gunDetails) const {
  for (const Ref<GunUpdateComponentUI>& row : updateableComponents)
    if (const GunUpdateComponentUI* r = row.get()) r->UpdateValuesOnUI(gunDetails);
}

// Runs GunSelected again for the current weapon, so ownership is read afresh and the buy and equip
// buttons swap after a purchase.
void GunsSelectionController::UpdateButtonStates() {
  for (const Ref<GunComponentUI>& ref : gunUIcomponents)
    if (const GunComponentUI* button = ref.get(); button && button->gunFile == currentnGun_) GunSelected(*button);
}

void GunsSelectionController::RefreshBalances() const {
  if (const MainMenueController* main = mainMenueController.get()) main->UpdateEconomics();
}

void GunsSelectionController::BuyWeapon() {
  if (!currentnGun_ || !playerWallet) return;
  // A balance equal to the price is enough: 50 diamonds buy a weapon priced at 50.
  if (currentnGun_->weaponPrice > playerWallet->GetDiamonds()) {
    StartRoutine(NoCashFalse());
    return;
  }
  playerWallet->BuyItemFromDiamonds(currentnGun_->weaponPrice);
  RefreshBalances();
  // Ownership has to be recorded before UpdateButtonStates, which reads it to choose between buy
  // and equip.
  currentnGun_->PurchaseGun();
  UpdateButtonStates();
}

// Grants the current weapon without touching the wallet, so the balances need no refresh.
void GunsSelectionController::BuyWeaponFree() {
  if (!currentnGun_) return;
  currentnGun_->PurchaseGun();
  UpdateButtonStates();
}

Routine GunsSelectionController::NoCashFalse() {
  Show(NoCash, true);
  co_await RealSeconds{kNoticeSeconds};
  Show(NoCash, false);
}

// Returns true only when a step was applied and paid for. The checks run in order and the first
// that fails picks the notice, so an unowned weapon is reported as such even when the coins are
// short too.
bool GunsSelectionController::BuyUpgrade(UpdateComponentType statistic) {
  const CustomGunsDetail* gun = currentnGun_;
  if (!gun || !playerWallet) return false;
  // Read before the step, and this same amount is charged afterwards, so the player pays the price
  // that was checked against the balance.
  const int32_t price = gun->GetUpdatePrice(statistic);
  const char* refusal = nullptr;
  if (!gun->HasGun()) refusal = "Buy this weapon first";
  else if (!gun->isUpdateAvailable(statistic) || price <= 0) refusal = "Fully upgraded";
  else if (price > playerWallet->GetCoins()) refusal = "Not enough coins";
  // The step is applied before payment because only the change in the effective value shows
  // whether it did anything. If the value goes from 10 to 10, the refusal is set and the wallet is
  // never reached.
  if (!refusal) {
    const float before = EffectiveOf(*gun, statistic);
    // A step at its stored cap changes nothing and costs nothing.
    if (!StepOf(*gun, statistic) || EffectiveOf(*gun, statistic) == before) refusal = "Fully upgraded";
  }
  if (refusal) {
    StartRoutine(ShowUpgradeNotice(refusal));
    return false;
  }
  playerWallet->BuyItemFromCoins(price);
  Log::Info(std::string(NameOf(gun->weaponName)) + " " + std::string(NameOf(statistic)) + " upgraded for " +
            std::to_string(price) + " coins");
  RefreshBalances();
  // Only the rows are redrawn: an upgrade changes neither ownership nor the current weapon, so
  // GunSelected is not needed.
  RefreshUpdateValues(gun);
  return true;
}

// The routine holds the bare pointer, not a copy, so the text must outlive it; BuyUpgrade passes
// string literals, which do.
Routine GunsSelectionController::ShowUpgradeNotice(const char* text) {
  if (UiText* label = upgradeNoticeText.get()) label->text = text;
  Show(upgradeNotice, true);
  co_await RealSeconds{kNoticeSeconds};
  Show(upgradeNotice, false);
}

void GunsSelectionController::EquipWeapon() {
  for (const Ref<GunComponentUI>& ref : gunUIcomponents) {
    const GunComponentUI* button = ref.get();
    if (!button || !button->gunFile) continue;
    // Sets the mark on the current weapon and clears it on the others in one pass, which keeps at
    // most one button's record equipped.
    button->gunFile->SetEquipped(button->gunFile == currentnGun_);
    button->UpdateLockStatus();
  }
  if (!menueStats) return;
  menueStats->selectedGun = currentnGun_;
  UpdateButtonStates();
  const LevelDataFile* level = menueStats->selectedLevel;
  // Without a chosen level, equipping only changes the weapon and the player stays on this screen.
  if (!level) return;
  switch (level->modeType) {
    case ModesTypes::Campaign:
    case ModesTypes::CampaignZombie:
      MenuAds::ShowInterstitial(world());
      for (const Ref<GameObject>& gun : guns) Show(gun, false);
      Show(loadingScreen, true);
      // The delay lets the loading screen show for kLoadDelay seconds. While the call is pending
      // loadingLevel() is true, and MenuBackKey ignores the back keys.
      Invoke("LoadLevel", kLoadDelay);
      break;
    case ModesTypes::Multiplayer:
      if (MenueScreensController_bl* screens = MenueScreensController_bl::instance)
        screens->OpenNewScreen(MenueScreenType::LevelSelectionScreenSnow);
      break;
    default:
      break;
  }
}

void GunsSelectionController::LoadLevel() {
  // The environment's name doubles as the scene name. The selection is checked again because this
  // runs seconds after EquipWeapon.
  if (menueStats && menueStats->selectedLevel) world().LoadScene(std::string(NameOf(menueStats->selectedLevel->environment)));
}

void GunsSelectionController::ChangeWeapon(bool isNext) {
  const int count = static_cast<int>(weaponsList.size());
  // The ends do not wrap: with 5 weapons, next from 5 gives 6 and is clamped to 5, and previous
  // from 1 stays at 1. The max keeps the upper bound at 1 for an empty list, since std::clamp
  // needs its bounds in order.
  currentweapon_ = std::clamp(currentweapon_ + (isNext ? 1 : -1), 1, std::max(count, 1));
  for (int i = 0; i < count; ++i)
    if (const GunComponent3D_bl* model = weaponsList[static_cast<size_t>(i)].get()) model->gameObject().SetActive(i + 1 == currentweapon_);
}

void GunsSelectionController::StepShownWeapon(bool isNext) {
  ChangeWeapon(isNext);
  const size_t i = static_cast<size_t>(currentweapon_ - 1);
  // A model with no button at its index is still shown, but the current weapon does not change.
  if (i >= gunUIcomponents.size()) return;
  if (const GunComponentUI* button = gunUIcomponents[i].get()) GunSelected(*button);
}

void GunsSelectionController::UnlockallBought() const { SavedState::Get().SetInt(SavedKeys::UnlockAllBought, 1); }

// UnlockallBought only stores the flag; the button follows it when this runs, as it does each time
// the screen is enabled.
void GunsSelectionController::showUnlockall() const {
  Show(unlockAllButton, SavedState::Get().GetInt(SavedKeys::UnlockAllBought) == 0);
}
