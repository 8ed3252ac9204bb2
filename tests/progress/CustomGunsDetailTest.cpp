/*
 * Checks how a weapon record combines its own fields with progress held in the current SavedState
 * store. Most tests set a few fields on one FNScar record, call its methods, then look either at
 * the raw keys in the store or at the values the record computes from both. The record finds the
 * store through SavedState::SetCurrent, so a test that replaces the store must make the new one
 * current before it uses the gun again. Upgrades are stored as accumulated amounts: ammo, damage
 * and clip size add them to the base, while zoom, fire rate and stability subtract them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "StoreFixture.h"
#include "progress/CustomGunsDetail.h"

namespace {
class CustomGunsDetailTest : public StoreFixture {
 protected:
  // These are the base values the tests count from: cash is compared with 800, and the ammo and
  // zoom checks expect 60 and 20 while nothing is stored.
  CustomGunsDetailTest() {
    gun.weaponName = WeaponName::FNScar;
    gun.weaponPrice = 800;
    gun.FOV = 20;
    gun.ammo = 60;
  }
  CustomGunsDetail gun;  // a weapon with no upgrade steps until a test gives it some
};

TEST_F(CustomGunsDetailTest, OwnedWhenFreeOrWhenThePurchaseKeyIsExactlyOne) {
  const struct {
    bool isFree;
    int stored;  // under "FNScar"; -1 leaves the key absent
    bool owned;
  } cases[] = {{false, -1, false}, {false, 0, false}, {false, 1, true}, {false, 2, false},
               {true, -1, true},   {true, 0, true},   {true, 5, true}};
  for (const auto& c : cases) {
    // A new store for each row keeps the previous row's key from leaking in; the row that wants
    // the key absent while free follows one that stored 2. Assigning destroys the old store, so
    // SetCurrent has to follow before the gun reads anything.
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    if (c.stored >= 0) store->SetInt("FNScar", c.stored);
    gun.isFree = c.isFree;
    EXPECT_EQ(gun.HasGun(), c.owned) << "free " << c.isFree << " stored " << c.stored;
  }
}

TEST_F(CustomGunsDetailTest, PurchaseWritesTheBareWeaponName) {
  gun.PurchaseGun();
  EXPECT_EQ(store->GetInt("FNScar"), 1);
  EXPECT_TRUE(gun.HasGun());
}

// The comparison includes the price itself: with a price of 800, cash of 799 is refused and 800 is
// enough.
TEST_F(CustomGunsDetailTest, CanPurchaseWhenCashReachesThePrice) {
  EXPECT_FALSE(gun.CanPurchaseGun(799));
  EXPECT_TRUE(gun.CanPurchaseGun(800));
  EXPECT_TRUE(gun.CanPurchaseGun(5000));
}

TEST_F(CustomGunsDetailTest, EquippedOnlyWhileTheFlagIsExactlyOne) {
  EXPECT_FALSE(gun.isEquipped());
  gun.SetEquipped(true);
  EXPECT_EQ(store->GetInt("FNScarEquipped"), 1);
  EXPECT_TRUE(gun.isEquipped());
  gun.SetEquipped(false);
  EXPECT_EQ(store->GetInt("FNScarEquipped"), 0);
  EXPECT_FALSE(gun.isEquipped());
  // Only 1 means equipped. A plain nonzero test in isEquipped would pass everything above and fail
  // here.
  store->SetInt("FNScarEquipped", 2);
  EXPECT_FALSE(gun.isEquipped());
}

TEST_F(CustomGunsDetailTest, NewInstallShowsTheBaseStatistics) {
  // Nothing is stored yet, so missing upgrade keys must count as zero and leave the base values
  // unchanged.
  EXPECT_EQ(gun.GetAmmo(), 60);
  EXPECT_FLOAT_EQ(gun.GetZoom(), 20);
}

// Each step adds its amount to the stored upgrade and keeps it within 0 and the cap.
TEST_F(CustomGunsDetailTest, IntegerStepsClampAtZeroAndAtTheCap) {
  // With steps of 40 and a cap of 100 the third step would give 120 and is held at 100, where the
  // fourth leaves it. A step of -15 from nothing would give -15 and is held at 0.
  const struct {
    const char* name;
    int32_t amount;
    int32_t cap;
    std::vector<int32_t> stored;  // after each step
  } cases[] = {
      {"rising to the cap", 40, 100, {40, 80, 100, 100}},
      {"negative step", -15, 100, {0, 0}},
      {"exact landing", 25, 50, {25, 50, 50}},
  };
  for (const auto& c : cases) {
    // The stored upgrade accumulates from call to call, so each row needs an empty store to start
    // from zero.
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    gun.upatatedDamageAmount = c.amount;
    gun.maxdamage = c.cap;
    for (size_t i = 0; i < c.stored.size(); ++i) {
      gun.UpdateDamage();
      EXPECT_EQ(store->GetInt("FNScarUpdatedDamage"), c.stored[i]) << c.name << " step " << i + 1;
    }
  }
}

TEST_F(CustomGunsDetailTest, NegativeStepLowersAStoredUpgradeButNotBelowZero) {
  // Three steps of -10 take 25 to 15, to 5, and then to 0 instead of -5. With the upgrade back at
  // zero, GetAmmo returns the base 60.
  store->SetInt("FNScarUpgradedAmmo", 25);
  gun.updatedAmmoAmount = -10;
  gun.maxAmmo = 100;
  gun.UpdateAmmo();
  EXPECT_EQ(store->GetInt("FNScarUpgradedAmmo"), 15);
  gun.UpdateAmmo();
  gun.UpdateAmmo();
  EXPECT_EQ(store->GetInt("FNScarUpgradedAmmo"), 0);
  EXPECT_EQ(gun.GetAmmo(), 60);
}

TEST_F(CustomGunsDetailTest, FireRateUpgradeIsCappedByTheBaseRate) {
  gun.fireRate = 0.5f;
  gun.maxFireRate = 0.1f;  // a far target must not let the rate fall below zero
  gun.upatedFireRateAmount = 0.2f;
  // The third step would make 0.6, more than the base rate of 0.5, so the stored amount stops at
  // 0.5. The rate is the base minus that amount and therefore ends at 0.
  const float stored[] = {0.2f, 0.4f, 0.5f, 0.5f};
  for (const float expected : stored) {
    gun.UpdateFireRate();
    EXPECT_FLOAT_EQ(store->GetFloat("FNScarUpdatedfireRate"), expected);
  }
  EXPECT_FLOAT_EQ(gun.GetFireRate(), 0);
}

TEST_F(CustomGunsDetailTest, StabilityAvailabilityComparesSevenDigitTexts) {
  gun.stability = 0.6f;
  gun.maxStabilityAmount = 0.3f;
  gun.udpatedStablityAmount = 0.1f;
  // Steps of 0.1 take 0.6 to 0.5, 0.4 and 0.3, so the third one meets the target. The fourth must
  // leave the value there: moving past the target would make the upgrade available again.
  const bool availableAfter[] = {true, true, false, false};
  for (size_t i = 0; i < std::size(availableAfter); ++i) {
    gun.UpdateStability();
    EXPECT_EQ(gun.isUpdateAvailable(UpdateComponentType::Stability), availableAfter[i]) << "step " << i + 1;
  }
  EXPECT_FLOAT_EQ(gun.GetStability(), 0.3f);
}

// Three 0.1 steps from 0.9 leave 0.59999996, not 0.6 bit for bit; the texts still match.
TEST_F(CustomGunsDetailTest, FireRateTargetIsReachedByItsSevenDigitText) {
  gun.fireRate = 0.9f;
  gun.maxFireRate = 0.6f;
  gun.upatedFireRateAmount = 0.1f;
  const bool availableAfter[] = {true, true, false};
  for (size_t i = 0; i < std::size(availableAfter); ++i) {
    gun.UpdateFireRate();
    EXPECT_EQ(gun.isUpdateAvailable(UpdateComponentType::FireRate), availableAfter[i]) << "step " << i + 1;
  }
  // Guards the premise of the test. If the arithmetic ever landed exactly on 0.6f, the loop above
  // would pass with a bitwise comparison too and prove nothing about the texts.
  EXPECT_NE(gun.GetFireRate(), 0.6f);
}

TEST_F(CustomGunsDetailTest, FloatTextsDifferAtTheSeventhDigitAndPastTheTarget) {
  gun.maxStabilityAmount = 0.6f;
  const struct {
    float stability;
    float stored;  // accumulated stability upgrade
    bool available;
  } cases[] = {
      {1.6f, 1.0f, false},
      {1.6000001f, 1.0f, true},  // 0.6000001
      {1.6f, 1.2f, true},        // 0.4: past the target still counts as available
  };
  for (const auto& c : cases) {
    gun.stability = c.stability;
    // Writing the key directly sets the accumulated amount without the step size or the cap of
    // UpdateStability getting in the way.
    store->SetFloat("FNScarUpdatedstability", c.stored);
    EXPECT_EQ(gun.isUpdateAvailable(UpdateComponentType::Stability), c.available) << c.stability << " - " << c.stored;
  }
}

// Zoom, unlike stability and fire rate, compares bit for bit: one float step off still counts.
TEST_F(CustomGunsDetailTest, ZoomAvailabilityIsAnExactComparison) {
  // The stored amount is taken off FOV, so 12 minus 6 lands exactly on maxFOV, which here is the
  // smaller number.
  gun.FOV = 12;
  gun.maxFOV = 6;
  store->SetFloat("FNScarUpdatedZoom", 6);
  EXPECT_FALSE(gun.isUpdateAvailable(UpdateComponentType::Zoom));
  store->SetFloat("FNScarUpdatedZoom", std::nextafter(6.0f, 0.0f));  // zoom 6.0000005, "6" in 7 digits
  EXPECT_TRUE(gun.isUpdateAvailable(UpdateComponentType::Zoom));
}

TEST_F(CustomGunsDetailTest, IntegerAvailabilityIsInequalityWithTheTarget) {
  gun.bulletsPerClip = 10;
  gun.maxBulletsPerClip = 20;
  const struct {
    int32_t stored;
    // Added to the base of 10, the stored amounts give 10, 20 and 25. Only 20 equals the target;
    // 25 has overshot it and still counts as available.
    bool available;
  } cases[] = {{0, true}, {10, false}, {15, true}};
  for (const auto& c : cases) {
    store->SetInt("FNScarUpdatedBulletsPerCLip", c.stored);
    EXPECT_EQ(gun.isUpdateAvailable(UpdateComponentType::BulletsPerClip), c.available) << c.stored;
  }
  // None and values outside the enum also answer true, so a true result alone does not prove that
  // the argument names a real statistic.
  EXPECT_TRUE(gun.isUpdateAvailable(UpdateComponentType::None));
  EXPECT_TRUE(gun.isUpdateAvailable(static_cast<UpdateComponentType>(42)));
}

TEST_F(CustomGunsDetailTest, PriceOfTheNextStepPerStatistic) {
  // Different numbers in each coin field make a price taken from the wrong field show up. Ammo and
  // fire rate are expected to cost 0 even though their fields hold 55 and 66.
  gun.updatedFovCoins = 11;
  gun.updatedDamageCoins = 22;
  gun.updateBulletsPerClipCoins = 33;
  gun.updatedStabilityCoins = 44;
  gun.upatatedAmmoCoins = 55;
  gun.upatedFireRateCoins = 66;
  gun.maxAmmo = 999;       // keep every statistic short of its target
  gun.maxFireRate = 0.5f;
  gun.maxdamage = 100;
  gun.maxBulletsPerClip = 10;
  gun.maxStabilityAmount = 0.1f;
  gun.maxFOV = 10;
  const struct {
    UpdateComponentType statistic;
    int32_t price;
  } cases[] = {{UpdateComponentType::Zoom, 11},     {UpdateComponentType::Damage, 22},
               {UpdateComponentType::BulletsPerClip, 33}, {UpdateComponentType::Stability, 44},
               {UpdateComponentType::Ammo, 0},      {UpdateComponentType::FireRate, 0},
               {UpdateComponentType::None, 0}};
  for (const auto& c : cases) EXPECT_EQ(gun.GetUpdatePrice(c.statistic), c.price) << static_cast<int>(c.statistic);
}

TEST_F(CustomGunsDetailTest, NoPriceOnceTheTargetIsReached) {
  gun.damage = 50;
  gun.maxdamage = 100;
  gun.updatedDamageCoins = 22;
  // 50 base plus 50 stored meets the target of 100, so the price is 0 although the coin field
  // still says 22.
  store->SetInt("FNScarUpdatedDamage", 50);
  EXPECT_EQ(gun.GetUpdatePrice(UpdateComponentType::Damage), 0);
}

TEST_F(CustomGunsDetailTest, RecordsWithOneNameShareTheirProgress) {
  // The copy keeps the weapon name, and the keys are built from that name, so both objects read
  // and write the same progress. The step size is not shared: gun sees the stored 10 without
  // having the twin's upgrade fields.
  CustomGunsDetail twin = gun;
  twin.upatatedDamageAmount = 10;
  twin.maxdamage = 100;
  twin.PurchaseGun();
  twin.UpdateDamage();
  EXPECT_TRUE(gun.HasGun());
  EXPECT_EQ(gun.Getdamage(), gun.damage + 10);
}
}  // namespace
