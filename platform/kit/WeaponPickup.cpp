/*
 * Gives a living player who touches it a weapon, or rounds for one already carried. No weapon is
 * created: the pickup's slot number finds a controller the player already has, and its flag marks
 * it as carried. With the arsenal full, MakeRoom frees a place first; selecting, dropping and
 * counting go through the game's hooks. A refused pickup stays untaken and can be tried again.
 */
#include "platform/kit/WeaponPickup.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/WeaponController.h"
#include "platform/physics/Collider.h"

WeaponController* WeaponPickup::FindWeapon(GameObject& player, int slot) {
  for (WeaponController* wc : player.GetComponentsInChildren<WeaponController>(true))
    if (wc->weaponNumber == slot) return wc;
  return nullptr;
}

void WeaponPickup::OnTriggerEntered(Collider& other) {
  auto* player = other.gameObject().GetComponentInParent<PlayerController>();
  if (!player || player->dead()) return;
  PickUpWeapon(player->gameObject());
}

bool WeaponPickup::PickUpWeapon(GameObject& player) {
  // Stops a second touch from paying out twice, also when the pickup is left in the world after
  // use.
  if (taken_) return false;
  WeaponController* weapon = FindWeapon(player, weaponNumber);
  if (!weapon) return false;
  KitHooks& hooks = KitHooks::Of(world());
  // Zero or less means one clip of the weapon found.
  const int rounds = ammoToAdd > 0 ? ammoToAdd : weapon->bulletsPerClip;
  if (weapon->haveWeapon) {
    if (weapon->ammo >= weapon->maxAmmo) return false;  // leave it for later
    // Rounds above the maximum are lost: 80 carried of 90 plus 30 gives 90, and the pickup is
    // still used up.
    weapon->ammo = std::min(weapon->maxAmmo, weapon->ammo + rounds);
    weapon->UpdateAmmoText();
  } else {
    // A maximum of zero means no limit, and a weapon outside the total never pushes another out.
    if (weapon->addsToTotalWeaps && hooks.totalWeapons() >= hooks.maxWeapons() && hooks.maxWeapons() > 0)
      MakeRoom(player, *weapon);
    // Set before the hooks are called, so selection and the recount already find the weapon
    // carried.
    weapon->haveWeapon = true;
    weapon->ammo = std::min(weapon->maxAmmo, weapon->ammo + rounds);
    hooks.selectWeapon(weaponNumber);
    hooks.updateTotalWeapons();
  }
  taken_ = true;
  if (const AudioSystem* audio = world().system<AudioSystem>())
    if (auto* source = player.GetComponent<AudioSource>()) source->PlayOneShot(audio->bank().Get("reload"), 0.7f);
  if (removeOnUse) world().Destroy(&gameObject());
  return true;
}

// Tries the weapon in hand first, then the first droppable one that counts toward the total. Slot
// 0 is passed over in that search.
void WeaponPickup::MakeRoom(GameObject& player, const WeaponController& incoming) {
  KitHooks& hooks = KitHooks::Of(world());
  const int current = hooks.currentWeapon();
  if (const WeaponController* held = FindWeapon(player, current); held && held->droppable && held->haveWeapon) {
    hooks.dropWeapon(current);
    return;
  }
  WeaponController* other = nullptr;
  for (WeaponController* wc : player.GetComponentsInChildren<WeaponController>(true))
    if (wc != &incoming && wc->haveWeapon && wc->addsToTotalWeaps && wc->weaponNumber != 0) {
      if (wc->droppable) {
        hooks.dropWeapon(wc->weaponNumber);
        return;
      }
      // Only remembered as a last resort; the loop goes on because a droppable weapon may still
      // follow.
      if (!other) other = wc;
    }
  // Nothing can be dropped: the weapon is simply given up.
  if (other) other->haveWeapon = false;
}
