#pragma once
// The one place every saved-state key of the game is spelled. Keys are enumeration value names
// joined to fixed suffixes with no separator, so the texts here are the stored format: change
// one and the player's progress under the old text is lost.
#include <cstdint>
#include <string>

enum class Currency : int32_t;
enum class WeaponName : int32_t;
enum class UpdateComponentType : int32_t;
enum class ModesTypes : int32_t;
enum class OfferId : int32_t;
enum class Group : int32_t;

class SavedKeys {
 public:
  // Wallet: "Coins", "Diamonds".
  static std::string Balance(Currency currency);

  // Weapons: the bare weapon name is the purchase flag.
  static std::string WeaponPurchase(WeaponName weaponName);
  static std::string WeaponEquipped(WeaponName weaponName);
  // The accumulated upgrade of one statistic; empty for `None`, which has no key.
  static std::string WeaponUpgrade(WeaponName weaponName, UpdateComponentType statistic);
  static constexpr const char* UnlockAllBought = "unlockallbought";  // unlock-all weapons bought
  static std::string FreeVideos(WeaponName weaponName);  // rewarded videos watched towards a free weapon

  // Levels: the value of `ModesTypes` numbered modeType + levelNo names the stem (its digits
  // when no value has that number), followed by the level's UID.
  static std::string LevelStem(ModesTypes modeType, int32_t levelNo, const std::string& UID);
  static std::string LevelHasPlayed(const std::string& levelStem);
  static std::string LevelUnlocked(const std::string& levelStem);
  static constexpr const char* ZombieMode = "zombieMode";  // default key of the zombie mode unlock

  // Items carried into every mission.
  static constexpr const char* PreviousGernades = "PreviousGernades";  // grenade stock
  static constexpr const char* PreviousMedics = "PreviousMedics";      // medical-kit stock

  // Offers.
  static std::string Offer(OfferId offerId);                  // 1 once the offer is claimed
  static constexpr const char* OfferIndex = "OfferIndex";    // rotation counter of shown offers
  static constexpr const char* RemoveAds = "RemoveAds";      // 1 once ads were bought off

  // Settings toggles (1 = on).
  static constexpr const char* Volume = "Volume";
  static constexpr const char* AutoAssist = "AutoAssist";
  static constexpr const char* AutoShoot = "AutoShoot";
  static constexpr const char* QualityLevel = "QualityLevel";  // the options screen's picture quality

  // Results and team match.
  static constexpr const char* AlreadyRated = "AlreadyRated";  // 1 once the rate link was followed
  static std::string TeamPath(Group groupName);                // patrol-path counter of a bot pool
};
