#include "progress/SavedKeys.h"

#include "types/Currency.h"
#include "types/Group.h"
#include "types/ModesTypes.h"
#include "types/OfferId.h"
#include "types/UpdateComponentType.h"
#include "types/WeaponName.h"

namespace {
// The suffixes are irregular on purpose (Upgraded/Updated, CLip, lower-case stability and
// fire rate): that is how the keys were first written, and stored upgrades depend on it.
const char* UpgradeSuffix(const UpdateComponentType statistic) {
  switch (statistic) {
    case UpdateComponentType::Ammo: return "UpgradedAmmo";
    case UpdateComponentType::Damage: return "UpdatedDamage";
    case UpdateComponentType::BulletsPerClip: return "UpdatedBulletsPerCLip";
    case UpdateComponentType::Zoom: return "UpdatedZoom";
    case UpdateComponentType::Stability: return "Updatedstability";
    case UpdateComponentType::FireRate: return "UpdatedfireRate";
    case UpdateComponentType::None: break;
  }
  return nullptr;
}
}  // namespace

std::string SavedKeys::Balance(const Currency currency) { return NameOf(currency); }

std::string SavedKeys::WeaponPurchase(const WeaponName weaponName) { return NameOf(weaponName); }

std::string SavedKeys::WeaponEquipped(const WeaponName weaponName) { return NameOf(weaponName) + "Equipped"; }
std::string SavedKeys::FreeVideos(const WeaponName weaponName) { return NameOf(weaponName) + "FreeVideos"; }

std::string SavedKeys::WeaponUpgrade(const WeaponName weaponName, const UpdateComponentType statistic) {
  const char* suffix = UpgradeSuffix(statistic);
  if (!suffix) return {};
  return NameOf(weaponName) + suffix;
}

std::string SavedKeys::LevelStem(const ModesTypes modeType, const int32_t levelNo, const std::string& UID) {
  // The sum wraps like the 32-bit arithmetic the keys were first made with.
  const auto number = static_cast<int32_t>(static_cast<uint32_t>(modeType) + static_cast<uint32_t>(levelNo));
  return NameOf(static_cast<ModesTypes>(number)) + UID;
}

std::string SavedKeys::LevelHasPlayed(const std::string& levelStem) { return levelStem + "HasPlayed"; }

std::string SavedKeys::LevelUnlocked(const std::string& levelStem) { return levelStem + "Level"; }

std::string SavedKeys::Offer(const OfferId offerId) { return NameOf(offerId); }

std::string SavedKeys::TeamPath(const Group groupName) { return NameOf(groupName) + "Path"; }
