/*
 * Checks that the wallet changes coin and diamond balances in whichever store is current and keeps
 * no balance of its own. The tests seed or read the Coins and Diamonds keys around wallet calls,
 * including results below zero and at the ends of the int32_t range. The last wallet test switches
 * the current store between two stores opened on one folder, which works because the same wallet
 * object simply follows SetCurrent. A final test covers the starting values of the shared
 * GameUtils statics.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/SavedStateTempFolder.h"
#include "progress/GameUtils.h"
#include "progress/PlayerWallet.h"

namespace {
class PlayerWalletTest : public StoreFixture {
 protected:
  PlayerWallet wallet;  // holds no balance; the store does
};

TEST_F(PlayerWalletTest, FreshInstallReadsZeroWithoutCreatingKeys) {
  EXPECT_EQ(wallet.GetCoins(), 0);
  EXPECT_EQ(wallet.GetDiamonds(), 0);
  // Reading a balance must not write a default back, so a store that was only looked at still has
  // no keys.
  EXPECT_FALSE(store->HasKey("Coins"));
  EXPECT_FALSE(store->HasKey("Diamonds"));
}

TEST_F(PlayerWalletTest, EachOperationMovesOnlyItsOwnBalance) {
  const struct {
    const char* name;
    // The operations are const members, since what they change is the store and not the wallet
    // object.
    void (PlayerWallet::*operation)(int32_t) const;
    int32_t amount;
    int32_t coins;     // expected afterwards, from 100 coins and 200 diamonds
    int32_t diamonds;
  } cases[] = {
      {"AddCoins", &PlayerWallet::AddCoins, 50, 150, 200},
      {"AddDiamonds", &PlayerWallet::AddDiamonds, 100, 100, 300},
      {"AddCash", &PlayerWallet::AddCash, 100, 100, 300},
      {"BuyItemFromCoins", &PlayerWallet::BuyItemFromCoins, 150, -50, 200},
      {"BuyItemFromDiamonds", &PlayerWallet::BuyItemFromDiamonds, -20, 100, 220},
      {"AddCoins negative", &PlayerWallet::AddCoins, -130, -30, 200},
  };
  for (const auto& c : cases) {
    // Both balances are set again for every row, so each expectation starts from 100 and 200. A
    // purchase subtracts without checking funds: 100 coins minus 150 gives -50, and a price of -20
    // raises 200 diamonds to 220. AddCash moves diamonds, not coins.
    store->SetInt("Coins", 100);
    store->SetInt("Diamonds", 200);
    (wallet.*c.operation)(c.amount);
    EXPECT_EQ(wallet.GetCoins(), c.coins) << c.name;
    EXPECT_EQ(wallet.GetDiamonds(), c.diamonds) << c.name;
  }
}

TEST_F(PlayerWalletTest, BalancesStopAtTheLargestValueInsteadOfWrapping) {
  const struct {
    const char* name;
    void (PlayerWallet::*operation)(int32_t) const;
    int32_t start;
    int32_t amount;
    int32_t coins;  // expected afterwards
  } cases[] = {
      {"a grant at the top", &PlayerWallet::AddCoins, INT32_MAX, 5, INT32_MAX},
      {"a grant that crosses the top", &PlayerWallet::AddCoins, INT32_MAX - 3, INT32_MAX, INT32_MAX},
      {"a price at the bottom", &PlayerWallet::BuyItemFromCoins, INT32_MIN + 1, 10, INT32_MIN},
      {"a price of the smallest value", &PlayerWallet::BuyItemFromCoins, 0, INT32_MIN, INT32_MAX},
  };
  for (const auto& c : cases) {
    // In the last row the price is INT32_MIN, and 0 minus that is 2147483648, one more than
    // int32_t can hold. Negating the price in 32 bits would overflow, so the result has to be
    // worked out in a wider type or checked before it is clamped.
    store->SetInt("Coins", c.start);
    (wallet.*c.operation)(c.amount);
    EXPECT_EQ(wallet.GetCoins(), c.coins) << c.name;
  }
  store->SetInt("Diamonds", INT32_MAX);
  // AddCash goes to the diamonds, so the upper limit has to hold on that key as well.
  wallet.AddCash(1);
  EXPECT_EQ(wallet.GetDiamonds(), INT32_MAX);
}

TEST_F(PlayerWalletTest, EditWithBothSwitchesAddsThenResets) {
  store->SetInt("Coins", 7);
  store->SetInt("Diamonds", 9);
  // With both switches on, 7 becomes 1007 and then 0. In the opposite order the demo amounts would
  // remain, leaving 1000 coins and 500 diamonds. Both switches are turned off afterwards, so the
  // edit acts once.
  wallet.addInWallet = true;
  wallet.refreshWallet = true;
  wallet.demoCoins = 1000;
  wallet.demodiamonds = 500;
  wallet.ApplyEditSwitches();
  EXPECT_EQ(wallet.GetCoins(), 0);
  EXPECT_EQ(wallet.GetDiamonds(), 0);
  EXPECT_FALSE(wallet.addInWallet);
  EXPECT_FALSE(wallet.refreshWallet);
  // The mirrors show the balances from before the edit acted.
  EXPECT_EQ(wallet.playerCoins, 7);
  EXPECT_EQ(wallet.playerDiamonds, 9);
}

TEST_F(PlayerWalletTest, DeveloperCommandsAddDemoAmountsAndReset) {
  store->SetInt("Coins", 5);
  // The command adds to what is stored, 5 plus 1000, and does its work without leaving the edit
  // switch on.
  wallet.AddDemoAmounts(1000, 250);
  EXPECT_EQ(wallet.GetCoins(), 1005);
  EXPECT_EQ(wallet.GetDiamonds(), 250);
  EXPECT_FALSE(wallet.addInWallet);
  wallet.ResetBalances();
  EXPECT_EQ(wallet.GetCoins(), 0);
  EXPECT_EQ(wallet.GetDiamonds(), 0);
}

// Two stores open on one save folder (the support tool beside a running game): each wallet
// change is an addition to what the file holds, so neither loses the other's.
TEST(PlayerWalletOnAFile, ChangesThroughTwoStoresOnOneFolderBothCount) {
  SavedStateTempFolder folder;
  const std::unique_ptr<SavedState> game = SavedState::Open(folder.path());
  // Both stores are open before either one commits, so the tool cannot have read the 1930 coins
  // when it was opened.
  const std::unique_ptr<SavedState> tool = SavedState::Open(folder.path());
  ASSERT_TRUE(game && tool);
  const PlayerWallet wallet;
  SavedState::SetCurrent(game.get());
  wallet.AddCoins(1930);
  wallet.BuyItemFromDiamonds(20);
  ASSERT_TRUE(game->Commit());
  SavedState::SetCurrent(tool.get());
  // The tool must end at 1930 plus 70. Writing its own total back would leave 70 in the file, and
  // the -20 diamonds, which only the game changed, must survive this commit too.
  wallet.AddCoins(70);
  ASSERT_TRUE(tool->Commit());
  EXPECT_EQ(wallet.GetCoins(), 2000);
  // The current pointer does not own the store, so it is cleared before the stores are destroyed
  // at the end of the test.
  SavedState::SetCurrent(nullptr);
  const std::unique_ptr<SavedState> reopened = SavedState::Open(folder.path());
  EXPECT_EQ(reopened->GetInt("Coins"), 2000);
  EXPECT_EQ(reopened->GetInt("Diamonds"), -20);
}

TEST(GameUtils, StartsWithNoRequestAndTheGoldTab) {
  // These are statics shared by the whole test process, so a test that changes them has to put
  // them back or this one depends on run order.
  EXPECT_FALSE(GameUtils::openSpecialScreenRequest);
  EXPECT_EQ(GameUtils::specialScreeToOpen, MenueScreenType::UnKnown);
  EXPECT_EQ(GameUtils::prioritzeShopPanel, ShopScreenType::Gold);
}
}  // namespace
