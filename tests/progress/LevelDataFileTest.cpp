/*
 * Checks how a level record stores a win and an unlock, and how it reads them back from the
 * current store. Most tests use a chain of two campaign levels in which the first points to the
 * second, so a win on one can be followed into the unlock marker of the other. Key names come from
 * mode, level number and UID, which is why the expected literals carry mode names that differ from
 * the level's own mode.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "progress/LevelDataFile.h"

namespace {
class LevelDataFileTest : public StoreFixture {
 protected:
  LevelDataFileTest() {
    first.levelNo = 1;
    first.isFree = true;
    // A plain pointer to a sibling member: both levels live in the fixture, so the link stays
    // valid for the whole test.
    first.nextLevel = &second;
    second.levelNo = 2;
  }
  LevelDataFile first;   // Campaign level 1, "CM": stem SniperModeCM, free
  LevelDataFile second;  // Campaign level 2, "CM": stem MultiplayerCM, locked
};

TEST_F(LevelDataFileTest, ZombieLevelTwoStoresItsCompletionUnderDigits) {
  // CampaignZombie is numbered 4, and 4 plus level 2 gives 6. No mode has that number, so the
  // digits themselves start the key.
  LevelDataFile zombie;
  zombie.modeType = ModesTypes::CampaignZombie;
  zombie.levelNo = 2;
  zombie.SetLevelHasPlayed();
  EXPECT_EQ(store->GetInt("6CMHasPlayed"), 1);
  EXPECT_TRUE(zombie.HasAlreadyPlayed());
}

TEST_F(LevelDataFileTest, PlayedOnlyWhenTheKeyHoldsExactlyOne) {
  const struct {
    int stored;
    bool played;
  } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    store->SetInt("SniperModeCMHasPlayed", c.stored);
    EXPECT_EQ(first.HasAlreadyPlayed(), c.played) << c.stored;
  }
}

TEST_F(LevelDataFileTest, AWinMarksTheLevelAndOpensTheNextForGood) {
  // One call writes two keys: the level's own completion and the next level's marker. The next
  // level becomes open but not won.
  EXPECT_FALSE(second.IsUnlocked());
  first.SetLevelHasPlayed();
  EXPECT_EQ(store->GetInt("SniperModeCMHasPlayed"), 1);
  EXPECT_EQ(store->GetInt("MultiplayerCMLevel"), 1);
  EXPECT_TRUE(second.IsUnlocked());
  EXPECT_FALSE(second.HasAlreadyPlayed());
}

TEST_F(LevelDataFileTest, AWinAtTheEndOfAChainOpensNothing) {
  second.SetLevelHasPlayed();
  // Counting all entries shows that the level's own completion is the only key written when
  // nextLevel is null.
  EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_F(LevelDataFileTest, UnlockedWhenFreeOrMarked) {
  const struct {
    bool isFree;
    int marker;  // under "MultiplayerCMLevel"; -1 leaves it absent
    bool unlocked;
  } cases[] = {{false, -1, false}, {false, 0, false}, {false, 1, true}, {false, 2, false}, {true, -1, true}, {true, 0, true}};
  for (const auto& c : cases) {
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    second.isFree = c.isFree;
    if (c.marker >= 0) store->SetInt("MultiplayerCMLevel", c.marker);
    EXPECT_EQ(second.IsUnlocked(), c.unlocked) << "free " << c.isFree << " marker " << c.marker;
  }
}

TEST_F(LevelDataFileTest, UnlockLevelWritesTheMarker) {
  second.UnlockLevel();
  EXPECT_EQ(store->GetInt("MultiplayerCMLevel"), 1);
  EXPECT_TRUE(second.IsUnlocked());
}

TEST_F(LevelDataFileTest, UnlockModeWritesOnlyWhenTheLevelUnlocksOne) {
  // modeToUnlock is itself the key that gets written, but naming it is not enough: without the
  // unlockMode flag the call must leave the store untouched.
  first.modeToUnlock = "zombieMode";
  first.UnlockMode();
  EXPECT_FALSE(store->HasKey("zombieMode"));
  first.unlockMode = true;
  first.UnlockMode();
  EXPECT_EQ(store->GetInt("zombieMode"), 1);
}

TEST_F(LevelDataFileTest, SameStemAndUIDShareKeys) {
  // SniperMode is 1 and Campaign is 0, so sniper level 1 and campaign level 2 both add up to 2 and
  // share one completion key.
  LevelDataFile sniper;
  sniper.modeType = ModesTypes::SniperMode;
  sniper.levelNo = 1;
  sniper.SetLevelHasPlayed();
  EXPECT_TRUE(second.HasAlreadyPlayed());
}
}  // namespace
