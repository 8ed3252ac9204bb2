#include "platform/kit/AmmoPickup.h"

#include <algorithm>
#include <vector>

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
// The first carried gun with room for rounds among `slots`, else the first carried gun.
WeaponController* FirstGun(const std::vector<WeaponController*>& slots) {
  WeaponController* first = nullptr;
  for (WeaponController* wc : slots) {
    if (!wc->haveWeapon || wc->maxAmmo <= 0) continue;
    if (wc->ammo < wc->maxAmmo) return wc;
    if (!first) first = wc;
  }
  return first;
}

// The gun in hand is the weapon slot switched on (two while a switch is under way, or with a
// grenade ready). With the hands empty for a moment (mid-switch, a knife) the box still gives
// its rounds, to the first gun carried that has room.
WeaponController* GunInHand(GameObject& player) {
  if (WeaponController* held = FirstGun(player.GetComponentsInChildren<WeaponController>())) return held;
  return FirstGun(player.GetComponentsInChildren<WeaponController>(true));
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
