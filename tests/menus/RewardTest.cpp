// The rewards: a calendar day's grant with its first-touch stock of 2, the free weapon's count
// kept in the saved state, and the free reward's grant.
#include "EconomyWorld.h"
#include "menus/DailyRewardCustom.h"
#include "menus/FreeReward.h"
#include "menus/GetFreeGun.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/SavedKeys.h"

namespace {
// Sets up reward components with hand-made or shipped contents, triggers them directly and reads
// the grants from the store. Grants go through the wallet, the weapon and level records or the
// stock keys, and all of these end in the current saved state, so rewards run one after another in
// a test add up. Some effects come later than the call, and those tests run the world on for a
// while before they look.
class RewardTest : public EconomyWorld {
 protected:
  // The batch holds back the first lifecycle call until the contents, wallet and listener are in
  // place. All days made in one test raise the same counter.
  DailyRewardCustom* Day(const DailyRewardContents& contents) {
    world.BeginBatch();
    auto* day = Add<DailyRewardCustom>("Day");
    static_cast<DailyRewardContents&>(*day) = contents;
    day->playerWallet = &progress->wallet();
    day->onGrandReward.AddListener([this] { ++grandRewards; });
    world.EndBatch();
    return day;
  }
  int grandRewards = 0;
};

TEST_F(RewardTest, TheFirstItemGrantStartsTheStockAtTwo) {
  DailyRewardContents contents;
  contents.rewardedID = 5;
  contents.isGold = true;
  contents.rewardedGold = 400;
  contents.isGrenade = true;
  contents.rewardedGrenades = 3;
  DailyRewardCustom* day = Day(contents);
  LogCapture log;
  day->ExecuteReward();
  // No stock was saved, so it starts at 2 and the grant adds 3. Medics were not part of this day,
  // so their key must not appear at all.
  EXPECT_EQ(Int("PreviousGernades"), 5);
  EXPECT_EQ(Int("Diamonds"), 400);
  EXPECT_FALSE(store->HasKey("PreviousMedics"));
  EXPECT_TRUE(log.Contains("Reward with ID [5] executed"));
  day->ExecuteReward();
  EXPECT_EQ(Int("PreviousGernades"), 8);  // seeded once only
}

TEST_F(RewardTest, ADiamondOnlyDayGrantsNothingButStillRaisesItsRewardAfterTheDelay) {
  DailyRewardContents contents;
  contents.isDiamond = true;
  contents.rewardedDiamond = 100;
  DailyRewardCustom* day = Day(contents);
  day->ExecuteReward();
  EXPECT_EQ(Int("Diamonds"), 0);
  // 27 steps in, nothing has been raised; 6 more bring the time to 0.55 seconds and the event has
  // come, which puts the delay between those two points.
  Run(0.45f);
  EXPECT_EQ(grandRewards, 0);
  Run(0.1f);
  EXPECT_EQ(grandRewards, 1);
}

TEST_F(RewardTest, EveryCalendarDayOfTheDataGrantsWhatItSays) {
  for (const DailyRewardContents& contents : shop->dailyRewards) Day(contents)->ExecuteReward();
  EXPECT_EQ(Int("Diamonds"), 100 + 250 + 400 + 500);
  // The days share one store, so the starting 2 is counted once: 2, then 2 and 3 from the grenade
  // days, makes 7. Medics reach 5 the same way.
  EXPECT_EQ(Int("PreviousGernades"), 2 + 2 + 3);
  EXPECT_EQ(Int("PreviousMedics"), 2 + 3);
  EXPECT_TRUE(progress->FindWeapon(WeaponName::Carbine)->HasGun());
  EXPECT_TRUE(progress->FindLevel("desert-3")->IsUnlocked());
}

TEST_F(RewardTest, TheFreeWeaponCountSurvivesARestartAndReachingItGrantsTheWeapon) {
  CustomGunsDetail* koch = progress->FindWeapon(WeaponName::KochMS590);
  ASSERT_EQ(koch->watchVideos, 8);
  // Saved before the counter exists, because it picks up its count as the batch ends, with no
  // frame run in between.
  store->SetInt("KochMS590FreeVideos", 6);
  world.BeginBatch();
  auto* counter = Add<GetFreeGun>("FreeGun");
  counter->customGunDetail = koch;
  int completed = 0;
  counter->onCountComplete.AddListener([&] { ++completed; });
  world.EndBatch();
  EXPECT_EQ(counter->currentWatchedAdsCount, 6);
  // From 6 the first video makes 7, one short of the 8 needed; the second reaches 8 and grants the
  // weapon.
  counter->VideoWatched();
  EXPECT_FALSE(koch->HasGun());
  counter->VideoWatched();
  EXPECT_TRUE(koch->HasGun());
  EXPECT_EQ(completed, 1);
  counter->VideoWatched();
  EXPECT_EQ(completed, 1);
  // The count runs on to 9 past the target, so the completion event has to fire on reaching 8 and
  // not for any count at or above it.
  EXPECT_EQ(Int("KochMS590FreeVideos"), 9);
}

TEST_F(RewardTest, AFreeRewardGrantsCoinsOrElseDiamonds) {
  const struct {
    bool isFreeCoin;
    bool isFreeDiamond;
    int coins;
    // The last row sets neither flag and still pays 25 diamonds: the coin flag alone decides in
    // these cases.
    int diamonds;
  } cases[] = {{true, false, 250, 0}, {false, true, 0, 25}, {false, false, 0, 25}};
  for (const auto& c : cases) {
    // Replacing the pointer destroys the old store, so the new one must be made current before
    // anything reads or writes saved state again.
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    auto* reward = Add<FreeReward>("Free");
    reward->isFreeCoin = c.isFreeCoin;
    reward->isFreeDiamond = c.isFreeDiamond;
    reward->freeCoins = 250;
    reward->freeDiamonds = 25;
    reward->playerWallet = &progress->wallet();
    world.Frame(kStep);
    reward->RewardUser();
    EXPECT_EQ(Int("Coins"), c.coins);
    EXPECT_EQ(Int("Diamonds"), c.diamonds);
  }
}
}  // namespace
