// When the menu starts: the calendar on top while a claim is due, the day's offer after it
// closes, and no second showing on its own the same day.
#include "EconomyWorld.h"
#include "menus/DailyCalendarPrompt.h"
#include "menus/DailyRewardCustom.h"
#include "menus/OfferPanel.h"
#include "menus/OfferPanelsController_B.h"
#include "platform/device/Device.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"

namespace {
class DailyCalendarPromptTest : public EconomyWorld {
 protected:
  void SetUp() override {
    EconomyWorld::SetUp();
    DeviceOptions options;
    options.clockStart = DeviceClock::Parse("2026-12-23T09:00");
    world.AddSystem(std::make_unique<Device>(options));
    world.BeginBatch();
    GameObject* root = world.Create("OfferPanels");
    offers = root->AddComponent<OfferPanelsController_B>();
    root->AddComponent<DailyCalendarPrompt>();
    GameObject* panel = world.Create("economyoffer", &root->transform(), false);
    auto* offer = panel->AddComponent<OfferPanel>();
    offer->offerId = OfferId::economyoffer;
    offers->offers.push_back(offer);
    GameObject* canvas = world.Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UiBox>()->Fill();
    calendar = BuildDailyRewardCalendar(*canvas, {});
    calendar->gameObject().SetActive(false);
    world.EndBatch();
  }
  bool OfferShown() const { return offers->IsShowingOffer(); }
  bool CalendarShown() const { return calendar->gameObject().activeSelf(); }
  void MenuStarts() { DailyCalendarPrompt::ShowOnMenuStart(world); }

  OfferPanelsController_B* offers = nullptr;
  DailyRewardCalendar* calendar = nullptr;
};

TEST_F(DailyCalendarPromptTest, TheCalendarComesFirstAndTheOfferFollowsWhenItCloses) {
  MenuStarts();
  EXPECT_TRUE(CalendarShown());
  EXPECT_FALSE(OfferShown());
  calendar->Close();
  EXPECT_TRUE(OfferShown());
  offers->offers[0]->CloseOffer();
  calendar->gameObject().SetActive(true);
  calendar->Close();  // opened again by hand: no second offer
  EXPECT_FALSE(OfferShown());
}

TEST_F(DailyCalendarPromptTest, OnceADayOnItsOwnAndNotAtAllOnceClaimed) {
  MenuStarts();
  calendar->Close();
  offers->offers[0]->CloseOffer();
  MenuStarts();  // back from a mission, still unclaimed
  EXPECT_FALSE(CalendarShown());
  EXPECT_TRUE(OfferShown());
  offers->offers[0]->CloseOffer();

  // The next day, claimed from the shop's free-stuff tab before the menu came back.
  world.system<Device>()->clock().SetLocal(*DeviceClock::Parse("2026-12-24T09:00"));
  EXPECT_EQ(calendar->Claim(), 1);  // nothing was claimed on the 23rd
  MenuStarts();
  EXPECT_FALSE(CalendarShown());
  EXPECT_TRUE(OfferShown());
  offers->offers[0]->CloseOffer();

  world.system<Device>()->clock().SetLocal(*DeviceClock::Parse("2026-12-25T09:00"));
  MenuStarts();
  EXPECT_TRUE(CalendarShown());
}
}  // namespace
