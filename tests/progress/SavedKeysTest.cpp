/*
 * Pins the exact text of the keys under which progress is saved. Level keys are built in two
 * stages, a stem from mode, level number and UID and then a suffix, while weapon, offer and team
 * keys start from the name of an enum value. The expectations are written as literals, so a
 * changed spelling or a renamed value shows up here; progress saved under the old text would no
 * longer be found under the new one.
 */
#include <gtest/gtest.h>

#include "progress/SavedKeys.h"
#include "types/Group.h"
#include "types/ModesTypes.h"
#include "types/OfferId.h"
#include "types/UpdateComponentType.h"
#include "types/WeaponName.h"

namespace {
// One input to LevelStem with the stem it must give.
struct StemCase {
  ModesTypes modeType;
  // May be zero or negative, since only its sum with the mode number matters. CampaignZombie is 4,
  // so level -3 gives 1, which is SniperMode, while Campaign with level -1 gives -1, which no mode
  // has and which stays as digits.
  int32_t levelNo;
  // Appended unchanged; an empty one leaves the bare mode name.
  const char* UID;
  const char* stem;
};

// The stem is the mode value numbered modeType + levelNo, or those digits when no value has it.
const StemCase kStems[] = {
    {ModesTypes::Campaign, 0, "CM", "CampaignCM"},
    {ModesTypes::Campaign, 1, "CM", "SniperModeCM"},
    {ModesTypes::Campaign, 2, "CM", "MultiplayerCM"},
    {ModesTypes::SniperMode, 1, "CM", "MultiplayerCM"},  // shares its keys with Campaign level 2
    {ModesTypes::Campaign, 3, "CM", "CoverShooterModeCM"},
    {ModesTypes::Campaign, 4, "DS", "CampaignZombieDS"},
    {ModesTypes::Campaign, 5, "CM", "5CM"},
    {ModesTypes::CampaignZombie, 1, "CM", "5CM"},
    {ModesTypes::CampaignZombie, 2, "CM", "6CM"},
    {ModesTypes::Multiplayer, 10, "TM", "12TM"},
    {ModesTypes::Campaign, -1, "CM", "-1CM"},
    {ModesTypes::CampaignZombie, -3, "ZM", "SniperModeZM"},
    {ModesTypes::Campaign, 2, "", "Multiplayer"},
};

TEST(SavedKeys, LevelStemNamesTheModeNumberedModePlusLevel) {
  for (const auto& c : kStems)
    EXPECT_EQ(SavedKeys::LevelStem(c.modeType, c.levelNo, c.UID), c.stem)
        << "mode " << static_cast<int>(c.modeType) << " level " << c.levelNo;
}

TEST(SavedKeys, LevelKeysAppendTheirSuffixToTheStem) {
  // 4 + 2 gives 6, a number without a mode, so the suffixes are tried on a stem made of digits.
  const std::string stem = SavedKeys::LevelStem(ModesTypes::CampaignZombie, 2, "CM");
  EXPECT_EQ(SavedKeys::LevelHasPlayed(stem), "6CMHasPlayed");
  EXPECT_EQ(SavedKeys::LevelUnlocked(stem), "6CMLevel");
}

TEST(SavedKeys, WeaponKeysKeepTheirIrregularSuffixes) {
  // The suffixes follow no common pattern: ammo says Upgraded where the others say Updated, the
  // clip key has a capital L, and stability and fire rate start in lower case. None gives an empty
  // key and not the weapon name, which would be the purchase key.
  const struct {
    UpdateComponentType statistic;
    const char* key;
  } cases[] = {
      {UpdateComponentType::Ammo, "KochMS590UpgradedAmmo"},
      {UpdateComponentType::Damage, "KochMS590UpdatedDamage"},
      {UpdateComponentType::BulletsPerClip, "KochMS590UpdatedBulletsPerCLip"},
      {UpdateComponentType::Zoom, "KochMS590UpdatedZoom"},
      {UpdateComponentType::Stability, "KochMS590Updatedstability"},
      {UpdateComponentType::FireRate, "KochMS590UpdatedfireRate"},
      {UpdateComponentType::None, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SavedKeys::WeaponUpgrade(WeaponName::KochMS590, c.statistic), c.key);
  EXPECT_EQ(SavedKeys::WeaponPurchase(WeaponName::DesertEagle), "DesertEagle");
  EXPECT_EQ(SavedKeys::WeaponEquipped(WeaponName::ShotGun), "ShotGunEquipped");
}

TEST(SavedKeys, OfferAndTeamKeysAreTheValueNames) {
  // The value's name is the whole key, with its upper and lower case kept, as weapon4 shows.
  EXPECT_EQ(SavedKeys::Offer(OfferId::UnlockAllWeapons), "UnlockAllWeapons");
  EXPECT_EQ(SavedKeys::Offer(OfferId::weapon4), "weapon4");
  EXPECT_EQ(SavedKeys::TeamPath(Group::Companion), "CompanionPath");
  EXPECT_EQ(SavedKeys::TeamPath(Group::Npc), "NpcPath");
}
}  // namespace
