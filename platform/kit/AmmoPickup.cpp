#include "platform/kit/AmmoPickup.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/WeaponController.h"
#include "platform/kit/WeaponPickup.h"
#include "platform/physics/Collider.h"

void AmmoPickup::OnTriggerEntered(Collider& other) {
  auto* player = other.gameObject().GetComponentInParent<PlayerController>();
  if (!player || player->dead()) return;
  PickUpAmmo(player->gameObject());
}

namespace {
// The gun in hand is the one weapon slot switched on; a knife or an empty hand takes no rounds.
WeaponController* GunInHand(GameObject& player) {
  for (WeaponController* wc : player.GetComponentsInChildren<WeaponController>())
    if (wc->haveWeapon && wc->maxAmmo > 0) return wc;
  return nullptr;
}
}  // namespace

bool AmmoPickup::PickUpAmmo(GameObject& player) {
  if (taken_) return false;
  WeaponController* weapon = weaponNumber == kInHand ? GunInHand(player) : WeaponPickup::FindWeapon(player, weaponNumber);
  if (!weapon) return false;
  if (weapon->haveWeapon && weapon->ammo >= weapon->maxAmmo) return false;  // full: leave it lying
  weapon->ammo = std::min(weapon->maxAmmo, weapon->ammo + ammoToAdd);
  weapon->UpdateAmmoText();
  if (!weapon->haveWeapon) {
    weapon->haveWeapon = true;
    KitHooks::Of(world()).selectWeapon(weaponNumber);
  }
  taken_ = true;
  if (const AudioSystem* audio = world().system<AudioSystem>())
    if (auto* source = player.GetComponent<AudioSource>()) source->PlayOneShot(audio->bank().Get("reload"), 0.7f);
  if (removeOnUse) world().Destroy(&gameObject());
  return true;
}
