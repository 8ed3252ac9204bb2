/*
 * Polls the arsenal once a frame and writes its ammunition and grenade figures to the HUD. A
 * weapon pointer that differs from the last one seen raises a notice with the weapon's name, and a
 * held grenade key with none left raises the other notice. Both share one text and one expiry
 * time, so the later notice replaces the earlier.
 */
#include "mission/WeaponInfoText.h"

#include "mission/PlayerWeapons.h"
#include "platform/engine/Engine.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/WeaponController.h"
#include "platform/ui/UiText.h"
#include "progress/CustomGunsDetail.h"

namespace {
void SetText(UiText* text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}
}  // namespace

std::string WeaponInfoText::NameOf(const WeaponController& weapon) {
  // The arsenal hands the kit our own weapon records, so the record's shown name is ours to read.
  if (const auto* record = static_cast<const CustomGunsDetail*>(weapon.weaponRecord); record && !record->weaponDisplayName.empty())
    return record->weaponDisplayName;
  return weapon.displayName;
}

void WeaponInfoText::OnFrame() {
  const PlayerWeapons* arsenal = PlayerWeapons::Instance();
  if (!arsenal) return;
  const WeaponController* weapon = arsenal->CurrentWeaponBehaviorComponent.get();
  SetText(ammoText.get(), weapon ? weapon->ammoText() : std::string());
  const WeaponController* grenade = arsenal->GrenadeWeaponBehaviorComponent.get();
  const int grenades = grenade ? grenade->ammo : 0;
  SetText(grenadeText.get(), std::to_string(grenades));

  // After a moment with no weapon in hand shownWeapon_ is null, so the next weapon taken up is not
  // announced either.
  if (weapon != shownWeapon_) {
    // The first weapon of the mission is no news; later switches are.
    if (shownWeapon_ && weapon && weapon != grenade) ShowNotice(NameOf(*weapon));
    shownWeapon_ = weapon;
  }
  const InputReader* in = input.get();
  // Holding the key renews the notice every frame, so it goes 1.5 game seconds after release.
  if (in && in->enableInput && in->grenadeHold && grenades <= 0) ShowNotice(kNoGrenades);
  if (UiText* notice = weaponNameText.get(); notice && notice->gameObject().activeSelf() && Time::time() > noticeUntil_)
    notice->gameObject().SetActive(false);
}

void WeaponInfoText::ShowNotice(const std::string& text) {
  UiText* notice = weaponNameText.get();
  if (!notice) return;
  SetText(notice, text);
  notice->gameObject().SetActive(true);
  noticeUntil_ = Time::time() + kNameSeconds;
}
