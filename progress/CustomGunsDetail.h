#pragma once
// One weapon the menu can show, sell, equip and upgrade: its identity, price, base statistics,
// caps and upgrade steps. What the player did with it (bought, equipped, upgraded) lives in the
// saved-state store under keys made from `weaponName`, so two records with one name share it.
#include <cstdint>
#include <string>

#include "types/UpdateComponentType.h"
#include "types/WeaponName.h"
#include "types/WeaponType.h"

class CustomGunsDetail {
 public:
  bool HasGun() const;
  void PurchaseGun() const;
  bool CanPurchaseGun(int32_t userCash) const;
  void SetEquipped(bool status) const;
  bool isEquipped() const;

  // Effective statistics: the integer ones grow with upgrades, the float ones shrink.
  int32_t GetAmmo() const;
  int32_t Getdamage() const;
  int32_t GetBuleltsPerClip() const;
  float GetZoom() const;
  float GetStability() const;
  float GetFireRate() const;

  // One upgrade step each; the stored upgrade stays between 0 and its cap.
  void UpdateAmmo() const;
  void UpdateZoom() const;
  void UpdateDamage() const;
  void UpdateFireRate() const;
  void UpdateBulletsPerClip() const;
  void UpdateStability() const;

  // Whether the effective value still differs from its target (not whether it is below it).
  bool isUpdateAvailable(UpdateComponentType upatePart) const;
  int32_t GetUpdatePrice(UpdateComponentType updateType) const;

  int32_t gunNo = 0;                                 // weapon number
  WeaponType weaponType = WeaponType::Sniper;        // weapon class
  WeaponName weaponName = WeaponName::DesertEagle;   // identity and key stem
  int32_t watchVideos = 0;                           // rewarded videos that earn the weapon free
  bool isFree = false;                               // owned without buying
  int32_t weaponPrice = 0;                           // price in diamonds
  std::string weaponDisplayName;                     // name shown to the player
  float FOV = 0;                                     // base zoom field of view
  float maxFOV = 0;                                  // cap of the zoom upgrade and zoom target
  int32_t damage = 0;                                // base damage
  int32_t maxdamage = 0;                             // damage cap and target
  int32_t ammo = 0;                                  // base ammunition
  int32_t maxAmmo = 0;                               // ammunition cap and target
  float fireRate = 0;                                // base fire rate; also caps its upgrade
  float maxFireRate = 0;                             // fire-rate target
  int32_t bulletsPerClip = 0;                        // base clip size
  int32_t maxBulletsPerClip = 0;                     // clip-size cap and target
  float stability = 0;                               // base stability
  float maxStabilityAmount = 0;                      // stability cap and target
  int32_t upatatedDamageAmount = 0;                  // damage added by one step
  int32_t updatedDamageCoins = 0;                    // price of a damage step
  float updatedFovAmount = 0;                        // zoom reduction of one step
  int32_t updatedFovCoins = 0;                       // price of a zoom step
  int32_t updatedAmmoAmount = 0;                     // ammunition added by one step
  int32_t upatatedAmmoCoins = 0;                     // ammunition step price (the price lookup ignores it)
  float upatedFireRateAmount = 0;                    // fire-rate reduction of one step
  int32_t upatedFireRateCoins = 0;                   // fire-rate step price (the price lookup ignores it)
  int32_t updateBulletsPerClipAmount = 0;            // clip size added by one step
  int32_t updateBulletsPerClipCoins = 0;             // price of a clip-size step
  float udpatedStablityAmount = 0;                   // stability reduction of one step
  int32_t updatedStabilityCoins = 0;                 // price of a stability step
  float maxFOVCapacity = 3.5f;                       // full bar of the zoom display
  int32_t maximumDamageCapacity = 850;               // full bar of the damage display
  float maximumStabilityCapacity = 0.25f;            // full bar of the stability display
  int32_t maximumBulletsPerClipCapacity = 8;         // full bar of the clip-size display

 private:
  std::string Key(UpdateComponentType statistic) const;
  int32_t StoredInt(UpdateComponentType statistic) const;
  float StoredFloat(UpdateComponentType statistic) const;
  void StepInt(UpdateComponentType statistic, int32_t amount, int32_t cap) const;
  void StepFloat(UpdateComponentType statistic, float amount, float cap) const;
};
