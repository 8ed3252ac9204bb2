/*
 * Works out a weapon's ownership and effective statistics from its fixed base values and the
 * saved-state store. What the player does goes straight to the store, so even the methods that
 * change something are const. Each Update method adds one step to a stored upgrade through StepInt
 * or StepFloat; the getters add it to integer bases and subtract it from float ones.
 * isUpdateAvailable compares the result with its target, and GetUpdatePrice builds on that answer.
 * Buying and upgrading neither check nor charge a balance here, so the caller has to.
 */
#include "progress/CustomGunsDetail.h"

#include "platform/engine/FloatChars.h"
#include "platform/engine/SavedState.h"
#include "progress/SavedKeys.h"

namespace {
// Signed overflow is undefined in C++, so the sum is made unsigned and wraps: the largest int32
// plus 1 becomes the smallest.
int32_t WrappingAdd(const int32_t a, const int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Floats are compared by their 7-significant-digit text, so the crumbs that repeated float
// subtraction leaves behind do not keep an upgrade on offer forever.
std::string FloatText(const float value) { return FloatChars(value, 7); }

// Both arguments share one type, so the caller picks the width the comparison runs in. A negative
// value returns 0 before the cap is looked at.
template <class T>
T Clamp(const T value, const T cap) {
  if (value < 0) return 0;
  if (value > cap) return cap;
  return value;
}
}  // namespace

std::string CustomGunsDetail::Key(const UpdateComponentType statistic) const {
  return SavedKeys::WeaponUpgrade(weaponName, statistic);
}

int32_t CustomGunsDetail::StoredInt(const UpdateComponentType statistic) const {
  return SavedState::Get().GetInt(Key(statistic));
}

float CustomGunsDetail::StoredFloat(const UpdateComponentType statistic) const {
  return SavedState::Get().GetFloat(Key(statistic));
}

// A free weapon counts as owned with no marker in the store; for the others only a stored 1 does.
bool CustomGunsDetail::HasGun() const {
  if (isFree) return true;
  return SavedState::Get().GetInt(SavedKeys::WeaponPurchase(weaponName)) == 1;
}

void CustomGunsDetail::PurchaseGun() const { SavedState::Get().SetInt(SavedKeys::WeaponPurchase(weaponName), 1); }

// A balance equal to the price is enough.
bool CustomGunsDetail::CanPurchaseGun(const int32_t userCash) const { return userCash >= weaponPrice; }

// Writes this weapon's flag only. Whoever equips another weapon must clear the old one's flag, or
// both read as equipped.
void CustomGunsDetail::SetEquipped(const bool status) const {
  SavedState::Get().SetInt(SavedKeys::WeaponEquipped(weaponName), status ? 1 : 0);
}

bool CustomGunsDetail::isEquipped() const {
  return SavedState::Get().GetInt(SavedKeys::WeaponEquipped(weaponName)) == 1;
}

int32_t CustomGunsDetail::GetAmmo() const { return WrappingAdd(ammo, StoredInt(UpdateComponentType::Ammo)); }

int32_t CustomGunsDetail::Getdamage() const { return WrappingAdd(damage, StoredInt(UpdateComponentType::Damage)); }

int32_t CustomGunsDetail::GetBuleltsPerClip() const {
  return WrappingAdd(bulletsPerClip, StoredInt(UpdateComponentType::BulletsPerClip));
}

// Upgrades narrow the field of view, so the stored amount is taken away.
float CustomGunsDetail::GetZoom() const { return FOV - StoredFloat(UpdateComponentType::Zoom); }

float CustomGunsDetail::GetStability() const { return stability - StoredFloat(UpdateComponentType::Stability); }

float CustomGunsDetail::GetFireRate() const { return fireRate - StoredFloat(UpdateComponentType::FireRate); }

// The sum is made in 64 bits, so it cannot overflow before it is clamped and narrowed. A stored 90
// with a step of 20 and a cap of 100 is saved as 100. The cap applies to the stored upgrade alone,
// before the base is added.
void CustomGunsDetail::StepInt(const UpdateComponentType statistic, const int32_t amount, const int32_t cap) const {
  const int64_t sum = int64_t{StoredInt(statistic)} + amount;
  SavedState::Get().SetInt(Key(statistic), static_cast<int32_t>(Clamp<int64_t>(sum, cap)));
}

void CustomGunsDetail::StepFloat(const UpdateComponentType statistic, const float amount, const float cap) const {
  SavedState::Get().SetFloat(Key(statistic), Clamp(StoredFloat(statistic) + amount, cap));
}

void CustomGunsDetail::UpdateAmmo() const { StepInt(UpdateComponentType::Ammo, updatedAmmoAmount, maxAmmo); }

void CustomGunsDetail::UpdateZoom() const { StepFloat(UpdateComponentType::Zoom, updatedFovAmount, maxFOV); }

void CustomGunsDetail::UpdateDamage() const { StepInt(UpdateComponentType::Damage, upatatedDamageAmount, maxdamage); }

// The base fire rate caps the upgrade, so the effective rate never drops below 0.
void CustomGunsDetail::UpdateFireRate() const {
  StepFloat(UpdateComponentType::FireRate, upatedFireRateAmount, fireRate);
}

void CustomGunsDetail::UpdateBulletsPerClip() const {
  StepInt(UpdateComponentType::BulletsPerClip, updateBulletsPerClipAmount, maxBulletsPerClip);
}

void CustomGunsDetail::UpdateStability() const {
  StepFloat(UpdateComponentType::Stability, udpatedStablityAmount, maxStabilityAmount);
}

bool CustomGunsDetail::isUpdateAvailable(const UpdateComponentType upatePart) const {
  switch (upatePart) {
    case UpdateComponentType::Ammo: return GetAmmo() != maxAmmo;
    case UpdateComponentType::Zoom: return GetZoom() != maxFOV;
    case UpdateComponentType::Damage: return Getdamage() != maxdamage;
    case UpdateComponentType::BulletsPerClip: return GetBuleltsPerClip() != maxBulletsPerClip;
    case UpdateComponentType::FireRate: return FloatText(GetFireRate()) != FloatText(maxFireRate);
    case UpdateComponentType::Stability: return FloatText(GetStability()) != FloatText(maxStabilityAmount);
    case UpdateComponentType::None: break;
  }
  // None ends here and counts as available; GetUpdatePrice then prices it at 0 through its default
  // case.
  return true;
}

int32_t CustomGunsDetail::GetUpdatePrice(const UpdateComponentType updateType) const {
  // A price of 0 can mean the target is reached or the step has no price, so callers must ask
  // isUpdateAvailable to tell them apart.
  if (!isUpdateAvailable(updateType)) return 0;
  switch (updateType) {
    case UpdateComponentType::Zoom: return updatedFovCoins;
    case UpdateComponentType::Damage: return updatedDamageCoins;
    case UpdateComponentType::BulletsPerClip: return updateBulletsPerClipCoins;
    case UpdateComponentType::Stability: return updatedStabilityCoins;
    default: return 0;  // ammunition and fire rate steps are not priced
  }
}
