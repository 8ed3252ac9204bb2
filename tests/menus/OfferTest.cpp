// The offers: the rotation by "OfferIndex", claims granted once and remembered across a
// restart, level offers opening their levels, and the one controller kept across loads.
#include "EconomyWorld.h"
#include "menus/OfferPanel.h"
#include "menus/OfferPanelsController_B.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/SavedKeys.h"

namespace {
// Builds the offers controller with its panels from the shipped data, lets one frame pass so that
// it can work out which offers are left, then shows or claims offers and reads the result back.
// The store ties the steps together: a claim is an integer saved under the offer's own name, next
// to the rotation count, and the coins granted land there too. Claims that a test wants in place
// from the start therefore go into the store before BuildOffers runs.
class OfferTest : public EconomyWorld {
 protected:
  // The controller with every offer of the data as an inactive panel under it.
  OfferPanelsController_B* BuildOffers(World& into) {
    into.BeginBatch();  // the fields are set before the first lifecycle call, as a scene file does
    GameObject* root = into.Create("OfferPanels");
    auto* controller = root->AddComponent<OfferPanelsController_B>();
    for (const OfferContents& contents : shop->offers) {
      // Created inactive, so no offer is on screen until ShowOffer or a test opens it.
      GameObject* object = into.Create(NameOf(contents.offerId), &root->transform(), false);
      auto* panel = object->AddComponent<OfferPanel>();
      // Assigning through the base type copies the designer data alone and leaves the panel's
      // other fields, such as its wallet, as they were.
      static_cast<OfferContents&>(*panel) = contents;
      panel->playerWallet = &progress->wallet();
      controller->offers.push_back(panel);
    }
    into.EndBatch();
    return controller;
  }
  // Looks through all the controller's offers, claimed ones included, and gives null for an id the
  // data lacks. The tests use the result unchecked, so they may ask only for shipped offers.
  OfferPanel* Panel(OfferPanelsController_B& controller, OfferId id) {
    for (const auto& offer : controller.offers)
      if (offer->offerId == id) return offer.get();
    return nullptr;
  }
  static std::vector<OfferId> Available(const OfferPanelsController_B& controller) {
    std::vector<OfferId> ids;
    for (const auto& offer : controller.availableOffers) ids.push_back(offer->offerId);
    return ids;
  }
};

TEST_F(OfferTest, TheRotationCountsShowsOverTheOffersLeft) {
  for (const char* claimed : {"specialoffer", "economyoffer", "UnlockAllLevels", "UnlockAllWeapons", "weapon1"})
    store->SetInt(claimed, 1);
  // The saved number is a running count, not a position: showing an offer stores 6 after 5, and
  // the remainder is taken against however many offers are left at that time.
  store->SetInt(SavedKeys::OfferIndex, 5);
  OfferPanelsController_B* controller = BuildOffers(world);
  world.Frame(kStep);
  ASSERT_EQ(Available(*controller), (std::vector<OfferId>{OfferId::weapon2, OfferId::weapon3, OfferId::weapon4}));
  EXPECT_EQ(controller->ShowOffer()->offerId, OfferId::weapon4);  // 5 mod 3 = position 2
  EXPECT_EQ(Int(SavedKeys::OfferIndex), 6);
  EXPECT_TRUE(Panel(*controller, OfferId::weapon4)->gameObject().activeSelf());
  EXPECT_EQ(controller->ShowOffer()->offerId, OfferId::weapon2);  // 6 mod 3 = 0
}

TEST_F(OfferTest, WithEveryOfferClaimedNothingShowsAndTheCountStays) {
  // The claim keys are the enum's names, so an offer added to the enum is claimed here too and the
  // list still ends up empty.
  for (const auto& [id, name] : EnumTable<OfferId>::values) store->SetInt(std::string(name), 1);
  store->SetInt(SavedKeys::OfferIndex, 3);
  OfferPanelsController_B* controller = BuildOffers(world);
  world.Frame(kStep);
  // An empty list has no remainder to take, so the answer has to be null, and a show that did not
  // happen must not use up a count.
  EXPECT_EQ(controller->ShowOffer(), nullptr);
  EXPECT_EQ(Int(SavedKeys::OfferIndex), 3);
  EXPECT_FALSE(controller->IsShowingOffer());
}

TEST_F(OfferTest, AClaimedOfferGrantsOnceAndIsNeverShownAgainAfterARestart) {
  OfferPanelsController_B* controller = BuildOffers(world);
  world.Frame(kStep);
  OfferPanel* weapon2 = Panel(*controller, OfferId::weapon2);
  // BuildOffers leaves the panel inactive; it has to be open first for the closing checked below
  // to mean anything.
  weapon2->gameObject().SetActive(true);
  weapon2->ExecuteOffer();
  weapon2->ExecuteOffer();  // a second claim does nothing
  EXPECT_EQ(Int("weapon2"), 1);
  // A second grant would make this 1500.
  EXPECT_EQ(Int("Coins"), 750);
  EXPECT_TRUE(progress->FindWeapon(WeaponName::ShotGun)->HasGun());
  EXPECT_EQ(Available(*controller).size(), 7u);
  // 84 steps after the claim the panel is still up, and 12 steps later, at 1.6 seconds, it is
  // gone, so its closing delay lies between the two.
  Run(1.4f);
  EXPECT_TRUE(weapon2->gameObject().activeSelf());
  Run(0.2f);
  EXPECT_FALSE(weapon2->gameObject().activeSelf());

  // A restart: a new process with the same store.
  world.Destroy(&controller->gameObject());
  world.Frame(kStep);
  // If the first controller still held the instance, the one built next would give way to it and
  // the restart would test nothing.
  ASSERT_EQ(OfferPanelsController_B::instance(), nullptr);
  World restarted;
  OfferPanelsController_B* again = BuildOffers(restarted);
  restarted.Frame(kStep);
  const std::vector<OfferId> left = Available(*again);
  EXPECT_EQ(std::count(left.begin(), left.end(), OfferId::weapon2), 0);
  EXPECT_EQ(left.size(), 7u);
}

TEST_F(OfferTest, ALevelOfferOpensItsLevelsForGood) {
  OfferPanelsController_B* controller = BuildOffers(world);
  world.Frame(kStep);
  std::vector<const LevelDataFile*> locked;
  for (const LevelDataFile* level : progress->levels())
    if (!level->IsUnlocked()) locked.push_back(level);
  // Without a level that starts locked, the loop below would pass having checked nothing.
  ASSERT_FALSE(locked.empty());
  // The panel is still inactive here: the claim does not depend on its being open.
  Panel(*controller, OfferId::UnlockAllLevels)->ExecuteOffer();
  for (const LevelDataFile* level : locked) {
    EXPECT_TRUE(level->IsUnlocked()) << level->id;
    // Each level keeps a key of its own in the store, checked apart from the live answer because
    // the key is what outlasts this run.
    EXPECT_EQ(Int(level->UnlockKey().c_str()), 1) << level->id;
  }
  EXPECT_EQ(Int("UnlockAllLevels"), 1);
}

TEST_F(OfferTest, APanelShownForAClaimedOfferSaysSoAndDoesNothingElse) {
  store->SetInt("economyoffer", 1);
  OfferPanelsController_B* controller = BuildOffers(world);
  world.Frame(kStep);
  OfferPanel* economy = Panel(*controller, OfferId::economyoffer);
  int already = 0, bought = 0;
  economy->onAlreadyPurchase.AddListener([&] { ++already; });
  economy->onSuccessfulPurchase.AddListener([&] { ++bought; });
  // Opening the panel and then claiming must raise the notice once between them, not once each.
  economy->gameObject().SetActive(true);
  economy->ExecuteOffer();
  EXPECT_EQ(already, 1);
  EXPECT_EQ(bought, 0);
  EXPECT_EQ(Int("Coins"), 0);
}

TEST_F(OfferTest, ALaterCopyOfTheControllerGivesWayToTheFirst) {
  OfferPanelsController_B* first = BuildOffers(world);
  world.Frame(kStep);
  // The returned pointer is dropped on purpose, since this second controller is gone after the
  // next frame.
  BuildOffers(world);
  world.Frame(kStep);
  EXPECT_EQ(OfferPanelsController_B::instance(), first);
  EXPECT_EQ(world.FindAllByType<OfferPanelsController_B>().size(), 1u);
}
}  // namespace
