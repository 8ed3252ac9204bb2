// The shop's tabs, an offer panel and the daily calendar as a person sees them: drawn by GL
// under a display, saved so they can be looked at, and checked for what must be on them.
// Skipped without a display.
#include <gtest/gtest.h>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/EconomyParts.h"
#include "content/Widgets.h"
#include "menus/OfferPanel.h"
#include "menus/OfferPanelsController_B.h"
#include "menus/ShopCatalog.h"
#include "menus/ShopPanelController.h"
#include "platform/engine/Engine.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"
#include "progress/ProgressCatalog.h"
#include "support/Pictures.h"

namespace {
// The share checks below are fractions of these 921,600 pixels: 0.02 is about 18,400 of them,
// 0.0005 about 460.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class EconomyScreenshot : public testing::Test {
 protected:
  void SetUp() override {
    // A skip here leaves out the test body but still runs TearDown, which only clears a pointer
    // and so needs nothing that the rest of this setup builds.
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the shop";
    SavedState::SetCurrent(store.get());
    GameSpeed::Restore();
    files.LoadFolder(Paths::Data());
    progress = std::make_unique<ProgressCatalog>(files);
    shop = LoadShopCatalog(files, *progress);
    CommandLine line;
    line.width = kWidth;
    line.height = kHeight;
    // A fixed device clock puts the calendar on the same day in each run, so its pictures do not
    // depend on when the test is started.
    line.clock = DeviceClock::Parse("2026-12-23T20:00");
    window = OpenWindow(line);
    ASSERT_NE(window, nullptr);
    // The cast gives null if the backends chose another renderer; the pictures can only be
    // requested and read back through the GL one.
    renderer = dynamic_cast<GlRenderer*>(&AddBackends(world, line, window.get()));
    ASSERT_NE(renderer, nullptr);
    world.BeginBatch();
    GameObject* canvas = world.Create("MenuCanvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UiBox>()->Fill();
    canvas->AddComponent<UiImage>()->color = {0.10f, 0.14f, 0.20f, 1.0f};
    GameObject* panel = world.Create("ShopPanel", &canvas->transform());
    panel->AddComponent<UiBox>()->Fill();
    FillShopPanel(*panel, *progress, *shop, {});
    // The panel gets its controller from FillShopPanel, so it can be looked up only after that
    // call.
    shopPanel = panel->GetComponent<ShopPanelController>();
    offers = BuildOfferPanels(world, *progress, *shop);
    calendar = BuildDailyCalendar(world, *progress, *shop);
    world.EndBatch();
  }
  void TearDown() override { SavedState::SetCurrent(nullptr); }

  // Saves what the window shows and gives it back to look at.
  ScreenImage Shot(const std::string& name) {
    // Three frames let a newly opened panel settle. The request is then served by the frame after
    // it, so the capture is read only once that fourth frame has run.
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
    EXPECT_TRUE(renderer->RequestScreenshot(ShotPath(name)));
    world.Frame(1.0 / 60.0);
    return renderer->lastCapture();
  }

  std::unique_ptr<SavedState> store = SavedState::InMemory();
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> progress;
  std::shared_ptr<const ShopCatalog> shop;
  World world;
  std::unique_ptr<Window> window;
  GlRenderer* renderer = nullptr;
  ShopPanelController* shopPanel = nullptr;
  OfferPanelsController_B* offers = nullptr;
  DailyRewardCalendar* calendar = nullptr;
};

TEST_F(EconomyScreenshot, EveryShopTabAnOfferAndTheCalendar) {
  const ShopScreenType tabs[] = {ShopScreenType::Gold, ShopScreenType::Diamonds, ShopScreenType::Weapons,
                                 ShopScreenType::GiftPacks, ShopScreenType::FreeStuff};
  ScreenImage before;
  // Each tab is compared with the one before it, and the first has nothing to compare with. After
  // the loop, the last tab's picture serves for the button check and as the background to the
  // first offer.
  for (const ShopScreenType tab : tabs) {
    shopPanel->OpenScreen(tab);
    const ScreenImage shot = Shot("scopeline_shop_" + NameOf(tab) + ".png");
    ASSERT_EQ(shot.width, kWidth);
    // Each tab draws its own tiles: a large part of the screen changes from one tab to the next.
    if (!before.rgba.empty()) {
      EXPECT_GT(ChangedShare(before, shot), 0.02) << NameOf(tab) << " looks like the tab before it";
    }
    EXPECT_GT(ShareOfColor(shot, ShopStyle::kTile), 0.01) << NameOf(tab) << " shows no tiles";
    before = shot;
  }
  EXPECT_GT(ShareOfColor(before, ShopStyle::kBuy), 0.001) << "the last tab has no buy or give button";
  offers->ShowOffer(OfferId::specialoffer);
  const ScreenImage offer = Shot("scopeline_offer_specialoffer.png");
  EXPECT_GT(ChangedShare(before, offer), 0.05) << "the offer covers the shop";
  offers->ShowOffer(OfferId::weapon1);
  offers->offers[4]->gameObject().SetActive(false);
  calendar->gameObject().SetActive(true);
  const ScreenImage due = Shot("scopeline_calendar_due.png");
  // The comparison is with the special offer's picture, as no picture is taken of the weapon offer
  // shown in between.
  EXPECT_GT(ChangedShare(offer, due), 0.05) << "the calendar is up";
  calendar->Claim();
  const ScreenImage claimed = Shot("scopeline_calendar_claimed.png");
  // Claiming alters a single card and not the whole screen, so the threshold is a hundredth of the
  // one used for opening the calendar.
  EXPECT_GT(ChangedShare(due, claimed), 0.0005) << "claiming the day changes its card";
}
}  // namespace
