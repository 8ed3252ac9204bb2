/*
 * Keeps the weapons found among its child objects in numbered slots and puts one of them in hand
 * at a time. Start-up gathers the slots first, because the hook callbacks and the first selection
 * both read them; if the select hook is already connected, it fills no hook and selects nothing.
 * Key presses, wheel steps and hook calls all end in Select, which changes the current slot and
 * points the player, sights and camera at the new weapon.
 */
#include "platform/kit/WeaponSwitcher.h"

#include "platform/engine/World.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/WeaponController.h"

void WeaponSwitcher::Collect() {
  slots_.clear();
  for (Transform* child : transform().children())
    if (auto* wc = child->gameObject().GetComponent<WeaponController>()) {
      // The slot number is the weapon's place among the children that carry a controller, and it
      // overwrites whatever number the weapon had. Reordering the children therefore renumbers the
      // weapons.
      wc->weaponNumber = static_cast<int>(slots_.size());
      slots_.emplace_back(wc);
    }
}

WeaponController* WeaponSwitcher::slot(int index) const {
  if (index < 0 || index >= slotCount()) return nullptr;
  return slots_[static_cast<size_t>(index)].get();
}

bool WeaponSwitcher::inCharge() const { return KitHooks::Of(world()).selectWeapon.owner() == this; }

void WeaponSwitcher::OnStarted() {
  Collect();
  KitHooks& hooks = KitHooks::Of(world());
  if (hooks.selectWeapon.connected()) return;  // the game's arsenal runs the weapons
  hooks.selectWeapon.Set(this, [this](int s) { Select(s); });
  hooks.currentWeapon.Set(this, [this] { return current_; });
  hooks.totalWeapons.Set(this, [this] { return TotalWeapons(); });
  hooks.maxWeapons.Set(this, [this] { return maxWeapons; });
  hooks.giveAllWeapons.Set(this, [this] { GiveAllWeapons(); });
  const WeaponController* first = slot(firstWeapon);
  // Falls back to slot 0, the holstered hand, when the first weapon is missing or not owned.
  Select(first && first->haveWeapon ? firstWeapon : 0);
}

void WeaponSwitcher::OnDestroyed() {
  // The callbacks capture this component, so they must not outlive it.
  KitHooks& hooks = KitHooks::Of(world());
  hooks.selectWeapon.Clear(this);
  hooks.currentWeapon.Clear(this);
  hooks.totalWeapons.Clear(this);
  hooks.maxWeapons.Clear(this);
  hooks.giveAllWeapons.Clear(this);
}

void WeaponSwitcher::GiveAllWeapons() {
  // Counting starts at 1 because slot 0 stands for the empty hand.
  for (int i = 1; i < slotCount(); ++i)
    if (WeaponController* wc = slot(i)) {
      wc->haveWeapon = true;
      wc->ammo = wc->maxAmmo;
      wc->UpdateAmmoText();
    }
}

int WeaponSwitcher::TotalWeapons() const {
  int total = 0;
  for (int i = 1; i < slotCount(); ++i)
    if (const WeaponController* wc = slot(i); wc && wc->haveWeapon && wc->addsToTotalWeaps) ++total;
  return total;
}

bool WeaponSwitcher::Selectable(int s) const {
  const WeaponController* wc = slot(s);
  return wc && wc->haveWeapon && wc->cycleSelect;
}

void WeaponSwitcher::OnFrame() {
  if (!inCharge()) return;
  const auto* player = gameObject().GetComponentInParent<PlayerController>();
  const InputReader* in = player ? player->gameObject().GetComponent<InputReader>() : nullptr;
  if (!in || player->dead()) return;
  if (const WeaponController* wc = slot(current_); wc && wc->pulling()) return;  // the pin is out
  if (in->holsterPress) return Select(0);
  for (int n = 1; n <= InputReader::kSelectKeys; ++n)
    if (in->SelectPress(n) && n < slotCount() && n != current_) return Select(n);
  if (in->mouseWheel > 0.0f || in->selectNextPress || in->padRight) return Cycle(1);
  if (in->mouseWheel < 0.0f || in->selectPrevPress || in->padLeft) return Cycle(-1);
}

void WeaponSwitcher::Cycle(int step) {
  const int count = slotCount();
  for (int i = 1; i < count; ++i) {
    // Adding count before the second remainder keeps the index from going negative: with 5 slots,
    // slot 1 in hand and step -1, the second try gives -1, which becomes 4.
    const int s = ((current_ + step * i) % count + count) % count;
    if (s != 0 && Selectable(s)) return Select(s);
  }
}

void WeaponSwitcher::Select(int s) {
  WeaponController* chosen = slot(s);
  // Slot 0 needs no ownership, so holstering works even when no weapon is owned.
  if (!chosen || (s != 0 && !chosen->haveWeapon)) return;
  if (WeaponController* held = slot(current_); held && held != chosen) {
    held->StopReload();
    held->gameObject().SetActive(false);
  }
  auto* player = gameObject().GetComponentInParent<PlayerController>();
  chosen->gameObject().SetActive(true);
  current_ = s;
  if (player) {
    player->zoomed = false;
    player->weaponController = chosen;
    if (auto* sights = player->gameObject().GetComponent<Ironsights>()) sights->SetGun(&chosen->gameObject(), chosen);
    if (CameraControl* cc = player->cameraControl.get()) cc->gun = &chosen->gameObject();
  }
  // Runs last, once the weapon is active and the player refers to it; choosing the slot already in
  // hand also gets here.
  chosen->InitializeWeapon();
}
