// The shop, the offers and the calendar in the real "MainMenue", tapped through as a player does.
#include <string>

#include "MenuWorld.h"
#include "mission/GamePlayUIController.h"
#include "menus/OfferPanel.h"
#include "menus/OfferPanelsController_B.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/SavedKeys.h"

namespace {
class MenuEconomy : public MenuWorld {
 protected:
  OfferPanel* ShownOffer() const {
    const OfferPanelsController_B* offers = OfferPanelsController_B::instance();
    if (!offers) return nullptr;
    for (const Ref<OfferPanel>& offer : offers->offers)
      if (offer && offer->gameObject().activeSelf()) return offer.get();
    return nullptr;
  }
};

TEST_F(MenuEconomy, AMedicalKitPackSellsForExactlyItsPriceAndOneCoinLessShowsTheNotice) {
  store->SetInt("Coins", 199);
  OpenMenu();
  EXPECT_EQ(Play("tap Shop\ntap Gift Packs\ntap Buy Medics3\nexpect Not enough coins\n"), "");
  EXPECT_EQ(store->GetInt("Coins"), 199);
  EXPECT_FALSE(store->HasKey(SavedKeys::PreviousMedics));
  store->SetInt("Coins", 200);
  EXPECT_EQ(Play("wait 1.5\ntap Buy Medics3\n"), "");
  EXPECT_EQ(store->GetInt("Coins"), 0);
  EXPECT_EQ(store->GetInt(SavedKeys::PreviousMedics), 3);
}

TEST_F(MenuEconomy, BundlesGrantAtOnceAndTheShopOpensOnGold) {
  OpenMenu();
  EXPECT_EQ(Play("tap Shop\ntap Gold 1\ntap Diamonds\ntap Diamonds 1\ntap Back\ntap Shop\nexpect comming Soon\n"), "");
  EXPECT_EQ(store->GetInt("Coins"), 1000);
  EXPECT_EQ(store->GetInt("Diamonds"), 50);
}

TEST_F(MenuEconomy, TheMenuShowsTheNextOfferAndAClaimedOneNeverComesBack) {
  store->SetInt("weapon2", 0);
  store->SetInt("weapon3", 0);
  store->SetInt(SavedKeys::OfferIndex, 5);
  OpenMenu();
  OfferPanel* shown = ShownOffer();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->offerId, OfferId::weapon3);  // 5 mod 2 = position 1
  EXPECT_EQ(store->GetInt(SavedKeys::OfferIndex), 6);
  EXPECT_EQ(Play("tap Get\nwait 2\n"), "");
  EXPECT_EQ(store->GetInt("weapon3"), 1);
  EXPECT_TRUE(progress->FindWeapon(WeaponName::FNScar)->HasGun());
  EXPECT_EQ(ShownOffer(), nullptr);

  // Back to the menu (as after a mission): only weapon2 is left, whatever the count says.
  OpenMenu();
  ASSERT_NE(ShownOffer(), nullptr);
  EXPECT_EQ(ShownOffer()->offerId, OfferId::weapon2);
}

TEST_F(MenuEconomy, TheUnlockAllButtonOpensItsOfferAndClaimingItTakesTheButtonsAway) {
  store->SetInt("UnlockAllLevels", 0);
  store->SetInt(SavedKeys::OfferIndex, 0);
  OpenMenu();
  ASSERT_NE(ShownOffer(), nullptr);  // the only offer left comes up at start
  EXPECT_EQ(Play("tap Close\ntap Play\ntap Campaign\ntap Desert\ntap Unlock all\ntap Get\nwait 2\n"), "");
  EXPECT_EQ(store->GetInt("UnlockAllLevels"), 1);
  EXPECT_TRUE(progress->FindLevel("desert-5")->IsUnlocked());
  EXPECT_NE(Play("tap Unlock all\n"), "");  // no such button any more
  EXPECT_EQ(Play("key Escape\nwait 0.5\nkey Escape\nwait 0.5\nkey Escape\nwait 0.5\ntap Shop\ntap Gift Packs\nexpect Claimed\n"), "");
}

TEST_F(MenuEconomy, TheCalendarComesUpFirstWhenADayIsDueAndTheOfferAfterIt) {
  store->SetInt(DailyCalendarWeek::LastDateKey, 20200101);  // long ago: a claim is due
  store->SetInt("economyoffer", 0);
  OpenMenu();
  EXPECT_EQ(ShownOffer(), nullptr);
  EXPECT_EQ(Play("expect Your prize is ready\ntap Claim\ntap Close\n"), "");
  EXPECT_EQ(store->GetInt("Diamonds"), 100);
  ASSERT_NE(ShownOffer(), nullptr);
  EXPECT_EQ(ShownOffer()->offerId, OfferId::economyoffer);
}
TEST_F(MenuEconomy, AnOfferLeftOpenStaysInTheMenuWhenAMissionLoads) {
  store->SetInt("weapon2", 0);
  store->SetInt("weapon3", 0);
  store->SetInt(SavedKeys::OfferIndex, 0);
  OpenMenu();
  ASSERT_NE(ShownOffer(), nullptr);
  EXPECT_EQ(ShownOffer()->offerId, OfferId::weapon2);

  // The level is chosen as its tile does, and the mission loads with the card still up.
  progress->selection().selectedLevel = progress->FindLevel("desert-1");
  ASSERT_TRUE(world.LoadScene(std::string(NameOf(progress->selection().selectedLevel->environment))));
  Run(0.5);
  ASSERT_NE(GamePlayUIController::instance, nullptr);
  EXPECT_EQ(ShownOffer(), nullptr);
  EXPECT_EQ(store->GetInt("weapon2"), 0);  // put away, not claimed
  EXPECT_EQ(store->GetInt(SavedKeys::OfferIndex), 1);  // and not counted again

  // Back in the menu the rotation goes on to the next offer.
  OpenMenu();
  ASSERT_NE(ShownOffer(), nullptr);
  EXPECT_EQ(ShownOffer()->offerId, OfferId::weapon3);
}
}  // namespace
