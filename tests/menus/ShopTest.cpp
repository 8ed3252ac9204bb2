// The shop's purchases: bundles grant at once, item packs cost coins and fill the stock every
// mission starts with, and the panel opens on the gold tab.
#include "EconomyWorld.h"
#include "menus/DiamondBundleUI.h"
#include "menus/DiamondBundlesController.h"
#include "menus/GoldBundleUI.h"
#include "menus/GoldBundlesController.h"
#include "menus/ItemBundle.h"
#include "menus/ShopPanelController.h"
#include "platform/ui/UiText.h"
#include "progress/SavedKeys.h"

namespace {
// Puts shop components together in the world, fills them from the shipped catalog and buys,
// comparing the coins, diamonds and stock in the store before and after. Bundles pay out through a
// wallet held by the tab above them, while an item pack has its own and must find enough coins in
// it first. The panel test needs no purchase and follows just which tab is active.
class ShopTest : public EconomyWorld {};

TEST_F(ShopTest, GoldAndDiamondBundlesGrantTheirAmountThroughTheTabAboveThem) {
  world.BeginBatch();
  auto* goldTab = Add<GoldBundlesController>("GoldTab");
  goldTab->playerWallet = &progress->wallet();
  auto* goldTile = Add<GoldBundleUI>("Tile", &goldTab->gameObject());
  // Points into the catalog's own list, so the catalog has to outlive the tile and the list must
  // not change size meanwhile.
  goldTile->bundleFile = &shop->goldBundles[0];
  auto* diamondTab = Add<DiamondBundlesController>("DiamondTab");
  diamondTab->playerWallet = &progress->wallet();
  auto* diamondTile = Add<DiamondBundleUI>("Tile", &diamondTab->gameObject());
  diamondTile->bundleFile = &shop->diamondBundles[0];
  diamondTile->priceText = diamondTile->gameObject().AddComponent<UiText>();
  world.EndBatch();
  // Pins the shipped amounts first, so a change to the data fails here and is not mistaken for a
  // wrong grant.
  ASSERT_EQ(shop->goldBundles[0].rewardedGold, 1000);
  ASSERT_EQ(shop->diamondBundles[0].rewardedGold, 50);

  goldTile->PurchaseBundle();
  EXPECT_EQ(Int("Coins"), 1000);
  EXPECT_EQ(Int("Diamonds"), 0);
  diamondTile->PurchaseBundle();
  // Bundles can be bought again, unlike offers: two purchases of 50 make the 100 diamonds below,
  // and the coins stay untouched.
  diamondTile->PurchaseBundle();
  EXPECT_EQ(Int("Coins"), 1000);
  EXPECT_EQ(Int("Diamonds"), 100);
  EXPECT_EQ(diamondTile->priceText->text, "1");
}

TEST_F(ShopTest, AnItemPackSellsForExactlyItsPriceAndNotOneCoinLess) {
  const struct {
    const char* name;
    int coins;
    int coinsAfter;
    int medicsAfter;
    bool refused;
  } cases[] = {
      {"exactly the price", 200, 0, 3, false},
      {"one coin less", 199, 199, 0, true},
      {"more than enough, on top of stock", 1000, 800, 3, false},
  };
  // The pack costs 200 and holds 3 medics. With 200 coins the sale goes through and leaves 0; with
  // 199 it is refused and both coins and stock stay as they were. A sale starts from an empty
  // stock here, so it ends at 3, without the 2 that a calendar grant begins with.
  for (const auto& c : cases) {
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    store->SetInt("Coins", c.coins);
    auto* pack = Add<ItemBundle>("Medics3");
    static_cast<ItemPackContents&>(*pack) = shop->itemPacks[0];
    pack->playerWallet = &progress->wallet();
    int notices = 0;
    pack->onNotEnoughGold.AddListener([&] { ++notices; });
    // Made anew for each case, so a refusal logged by an earlier one cannot be counted again.
    LogCapture log;
    pack->BuyPack();
    EXPECT_EQ(Int("Coins"), c.coinsAfter) << c.name;
    EXPECT_EQ(Int("PreviousMedics"), c.medicsAfter) << c.name;
    EXPECT_EQ(notices, c.refused ? 1 : 0) << c.name;
    EXPECT_EQ(log.Contains("Not enough Gold"), c.refused) << c.name;
    // A medic pack must not even create the grenade key, whether it sells or is refused.
    EXPECT_FALSE(store->HasKey(SavedKeys::PreviousGernades)) << c.name;
  }
}

TEST_F(ShopTest, PackTextsNameWhatTheyHoldAndWhatTheyCost) {
  auto* pack = Add<ItemBundle>("Gernades3");
  static_cast<ItemPackContents&>(*pack) = shop->itemPacks[2];
  pack->rewardTxt = Add<UiText>("Reward");
  pack->price = Add<UiText>("Price");
  // The text fields are assigned before this frame, which is when the pack writes its wording into
  // them.
  world.Frame(kStep);
  EXPECT_EQ(pack->rewardTxt->text, "+3 Gernades");
  EXPECT_EQ(pack->price->text, "300  Gold");
}

TEST_F(ShopTest, ThePanelAlwaysOpensOnTheGoldTab) {
  auto* panel = Add<ShopPanelController>("Shop");
  for (const ShopScreenType type : {ShopScreenType::Gold, ShopScreenType::Diamonds, ShopScreenType::FreeStuff}) {
    auto* tab = Add<ShopScreen>("Tab", &panel->gameObject());
    tab->shopScreenType = type;
    panel->shopScreens.push_back(tab);
  }
  world.Frame(kStep);
  panel->OpenScreen(ShopScreenType::FreeStuff);
  EXPECT_FALSE(panel->shopScreens[0]->gameObject().activeSelf());
  EXPECT_TRUE(panel->shopScreens[2]->gameObject().activeSelf());
  // Switching the panel off and on must bring back gold, though free stuff was open last.
  // activeSelf reads a tab's own flag, which the parent's switch does not alter, so the change
  // seen below is the panel's doing.
  panel->gameObject().SetActive(false);
  panel->gameObject().SetActive(true);
  EXPECT_TRUE(panel->shopScreens[0]->gameObject().activeSelf());
  EXPECT_FALSE(panel->shopScreens[1]->gameObject().activeSelf());
  EXPECT_FALSE(panel->shopScreens[2]->gameObject().activeSelf());
}
}  // namespace
