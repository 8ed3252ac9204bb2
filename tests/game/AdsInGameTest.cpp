// The ad service in the real game: started as the program starts it, over the shipped scenes.
// Banners make way for a mission and come back after it; the pictures show each house ad as a
// person sees it (skipped without a display; SCOPELINE_SHOT_DIR names where they go).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiFinder.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "menus/OfferPanel.h"
#include "ads/Admob.h"
#include "app/Backends.h"
#include "autoplay/AutoPlayer.h"
#include "menus/MenueScreen_bl.h"
#include "menus/MenueScreensController_bl.h"
#include "mission/GamePlayUIController.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/packages/HouseAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"
#include "support/Pictures.h"

namespace {

using Card = HouseAdNetwork::CardKind;

int Brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }

// The game opened as the program opens it, with its ad service; no scene loaded yet.
class AdsInGame : public MissionPictureWorld {
 protected:
  void Start(bool withWindow, bool autoplay = false, glm::ivec2 size = {kWidth, kHeight}) {
    OpenGame({size, withWindow, autoplay});
    if (HasFatalFailure()) return;
    admob = &AddAdService(*world, line);
    network = std::dynamic_pointer_cast<HouseAdNetwork>(admob->network);
    ASSERT_NE(network, nullptr);
  }
  void TearDown() override {
    Admob::admobBannerView.reset();
    Admob::admobBannerViewRectangle.reset();
    network.reset();
    MissionPictureWorld::TearDown();
  }
  // The daily calendar and the day's offer a fresh save opens the menu with.
  void CloseMenuCards() {
    for (OfferPanel* offer : world->FindAllByType<OfferPanel>()) offer->gameObject().SetActive(false);
    for (DailyRewardCalendar* calendar : world->FindAllByType<DailyRewardCalendar>()) calendar->gameObject().SetActive(false);
    Run(0.1);
  }

  Admob* admob = nullptr;
  std::shared_ptr<HouseAdNetwork> network;
};

TEST_F(AdsInGame, BannersMakeWayForAMissionAndComeBackAfterIt) {
  Start(false);
  ASSERT_TRUE(world->LoadScene("Showroom"));
  Run(1.2);
  ASSERT_TRUE(admob->initialized());
  admob->ShowBannerAd(BannerTypes::Standard);
  admob->ShowBannerAdRectangle(BannerTypes::Rectangle);
  Run(0.6);
  EXPECT_EQ(network->bannersShown(), 2);
  StartLevel("desert-1");
  Run(0.5);
  EXPECT_EQ(network->bannersShown(), 0) << "no banner over the sights";
  EXPECT_EQ(Admob::Instance, admob) << "the same service plays on";
  ASSERT_TRUE(world->LoadScene("Showroom"));
  Run(0.2);
  EXPECT_EQ(network->bannersShown(), 2);
}

TEST_F(AdsInGame, TheModeScreenShowsBothBannersAndLeavingItTakesTheRectangleAway) {
  Start(false);
  ASSERT_TRUE(world->LoadScene("MainMenue"));
  Run(1.2);
  ASSERT_TRUE(admob->initialized());
  ASSERT_NE(MenueScreensController_bl::instance, nullptr);
  CloseMenuCards();  // a banner never shows over the calendar or an offer
  MenueScreensController_bl::instance->OpenNewScreen(MenueScreenType::ModeSelectionScreenS1);
  Run(0.6);
  EXPECT_EQ(network->bannersShown(), 2);
  ASSERT_NE(Admob::admobBannerViewRectangle, nullptr);
  MenueScreensController_bl::instance->OpenNewScreen(MenueScreenType::ChapterSelectionScreen);
  Run(0.6);
  EXPECT_EQ(network->bannersShown(), 1) << "the top banner stays, the rectangle goes";
  MenueScreensController_bl::instance->OpenLastScreen();  // back to the modes: it comes again
  Run(0.6);
  EXPECT_EQ(network->bannersShown(), 2);
}

// With the top banner shown, every screen of the menu lays out below its strip, and the mode
// screen keeps its cards clear of the rectangle: no title and no button lies under a banner, on
// a 16:9 window and on a wide phone's.
TEST_F(AdsInGame, NoScreensTitleOrButtonLiesUnderTheTopBanner) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    Start(false, false, size);
    ASSERT_TRUE(world->LoadScene("MainMenue"));
    Run(1.2);
    CloseMenuCards();
    Run(0.3);
    MenueScreensController_bl& screens = *MenueScreensController_bl::instance;
    const std::vector<Ref<MenueScreen_bl>> all = screens.availableScreens;
    int checked = 0;
    for (const Ref<MenueScreen_bl>& screen : all) {
      screens.OpenNewScreen(*screen);
      Run(1.0);  // the screen has slid into place and its banners came
      Canvas::ForceUpdateCanvases(*world);
      std::vector<const GameObject*> banners;
      for (const UiBox* box : world->FindAllByType<UiBox>()) {
        const GameObject& object = box->gameObject();
        if ((object.name == "HouseAdBanner" || object.name == "HouseAdRectangle") && object.activeInHierarchy())
          banners.push_back(&object);
      }
      for (const UiBox* box : screen->gameObject().GetComponentsInChildren<UiBox>()) {
        const GameObject& object = box->gameObject();
        if (!object.GetComponent<UiButton>() && object.name != "Title") continue;
        ++checked;
        for (const GameObject* banner : banners)
          EXPECT_TRUE(UiRect::Intersect(box->screenRect(), banner->GetComponent<UiBox>()->screenRect()).empty())
              << screen->gameObject().name << ": " << object.name << " lies under " << banner->name;
      }
    }
    EXPECT_GT(checked, 20) << "every screen's title and buttons were looked at";
    TearDown();
  }
}

// A fresh save opens the menu with the day's calendar, and the app-open ad comes over it: the two
// dimmers hide the menu and its desert, which are then not drawn; closing the ad brings them back.
TEST_F(AdsInGame, TheAppOpenAdOverTheCalendarHidesTheMenuWhichIsThenNotDrawn) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the menu";
  Start(true);
  ASSERT_TRUE(world->LoadScene("MainMenue"));
  Run(0.2);
  ASSERT_FALSE(world->FindAllByType<DailyRewardCalendar>().empty());
  EXPECT_FALSE(renderer->stats().covered) << "the calendar's dimmer alone lets the menu show";
  Run(1.0);
  ASSERT_EQ(network->cardShowing(), Card::AppOpen) << "the first menu of a run";
  EXPECT_TRUE(renderer->stats().covered) << "the ad over the calendar does not hide the menu";
  const ScreenImage& shot = Shot("scopeline_menu_under_the_ad.png");
  EXPECT_TRUE(renderer->stats().covered);
  EXPECT_EQ(renderer->stats().meshes, 0) << "the hidden desert was drawn";
  EXPECT_GT(ShareOfColor(shot, {0.0f, 0.0f, 0.0f, 1.0f}, 6), 0.3) << "the dimmed window around the ad";
  world->system<InputSystem>()->PressKey(Key::Escape);  // closes the card as its button would
  Run(0.1);
  world->system<InputSystem>()->ReleaseKey(Key::Escape);
  Run(0.2);
  EXPECT_FALSE(renderer->stats().covered) << "the menu stays hidden after the ad";
}

// The window's pixels a layer reads from a four-channel texture (the sprites' atlas), and all it
// draws: the first cost a software renderer far more a pixel than a colour alone.
struct LayerPixels {
  double textured = 0, all = 0;
};
LayerPixels PixelsOf(const Overlay& overlay) {
  LayerPixels pixels;
  for (const OverlayBatch& b : overlay.batches()) {
    const OverlayTexture* texture = overlay.texture(b.texture);
    const bool textured = b.texture != 0 && texture && texture->channels == 4;
    for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
      const glm::vec2 p = b.vertices[i].position, q = b.vertices[i + 1].position, r = b.vertices[i + 2].position;
      const double area = std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
      pixels.all += area;
      if (textured) pixels.textured += area;
    }
  }
  return pixels;
}

// The app-open ad's card and the calendar's cards under it are rounded panels: their middles are
// drawn in their colour alone, and the atlas is read only round their edges and for icons.
TEST_F(AdsInGame, TheCardsOverTheFirstMenuReadTheSpritesOnlyRoundTheirEdges) {
  Start(false);
  ASSERT_TRUE(world->LoadScene("MainMenue"));
  Run(1.2);
  ASSERT_EQ(network->cardShowing(), Card::AppOpen) << "the first menu of a run";
  ASSERT_FALSE(world->FindAllByType<DailyRewardCalendar>().empty());
  // The layer as a window would be given it (a headless run builds none).
  Overlay& overlay = *world->system<Overlay>();
  overlay.SetShown(true);
  overlay.Clear();
  world->system<UiSystem>()->EndOfFrame(*world);
  const LayerPixels pixels = PixelsOf(overlay);
  const double window = static_cast<double>(kWidth) * kHeight;
  EXPECT_LT(pixels.textured, 0.3 * window) << "of " << pixels.all << " pixels drawn, " << pixels.textured
                                           << " read the atlas: the panels' middles read it again";
}

// After a mission and Home, the menu comes back with the banners its screen wants (the
// rectangle only on the mode screen), never over the main screen's buttons, and no banner
// stays over a modal panel.
TEST_F(AdsInGame, HomeBringsBackOnlyTheWantedBannersAndModalPanelsHaveNone) {
  Start(false);
  ASSERT_TRUE(world->LoadScene("MainMenue"));
  Run(1.2);
  ASSERT_TRUE(admob->initialized());
  ASSERT_EQ(network->cardShowing(), Card::AppOpen) << "the first menu of a run";
  world->system<InputSystem>()->PressKey(Key::Escape);  // closes the card as its button would
  Run(0.1);
  world->system<InputSystem>()->ReleaseKey(Key::Escape);
  Run(0.2);
  CloseMenuCards();
  MenueScreensController_bl::instance->OpenNewScreen(MenueScreenType::ModeSelectionScreenS1);
  Run(0.6);
  ASSERT_EQ(network->bannersShown(), 2);
  MenueScreensController_bl::instance->OpenLastScreen();
  Run(0.6);
  StartLevel("desert-1");
  Run(0.5);
  EXPECT_EQ(network->bannersShown(), 0);
  ASSERT_TRUE(world->LoadScene("MainMenue"));  // Home
  Run(1.2);
  CloseMenuCards();
  Run(0.2);
  EXPECT_EQ(network->bannersShown(), 1) << "the rectangle belongs to the mode screen";
  for (const char* name : {"Play", "Shop", "Options", "Quit"}) {
    const UiFinder::Target target = UiFinder::FindButton(*world, name);
    EXPECT_NE(target.button, nullptr) << name << ": " << target.problem;
  }
  world->system<InputSystem>()->PressKey(Key::Escape);  // back on the first screen: the quit question
  Run(0.1);
  world->system<InputSystem>()->ReleaseKey(Key::Escape);
  Run(0.3);
  ASSERT_TRUE(UiFinder::TextShown(*world, "Leave the game?"));
  EXPECT_EQ(network->bannersShown(), 0) << "no banner over the quit question";
  if (network->cardShowing() != Card::None) {  // Escape on the menu may bring an interstitial: Escape closes it
    Run(2.1);
    world->system<InputSystem>()->PressKey(Key::Escape);
    Run(0.1);
    world->system<InputSystem>()->ReleaseKey(Key::Escape);
    Run(0.1);
    EXPECT_EQ(network->cardShowing(), Card::None);
    EXPECT_TRUE(UiFinder::TextShown(*world, "Leave the game?")) << "the Escape that closed the card is the card's";
  }
  const UiFinder::Target stay = UiFinder::FindButton(*world, "Stay");
  ASSERT_NE(stay.button, nullptr) << stay.problem;
  world->system<InputSystem>()->TouchDown(4, stay.point);
  Run(0.05);
  world->system<InputSystem>()->TouchUp(4, stay.point);
  Run(0.2);
  EXPECT_EQ(network->bannersShown(), 1);
}

TEST_F(AdsInGame, AnAutoplayedMissionClosesItsAdsAsAPersonWouldAndPlaysOn) {
  Start(false, true);
  StartLevel("desert-1");
  AutoPlayer* player = world->Create("AutoPlayer")->AddComponent<AutoPlayer>();
  world->KeepAcrossLoads(&player->gameObject());
  Run(1.2);
  bool closed = false;
  admob->ShowInterstitialAd([&closed] { closed = true; });
  Run(2.0);
  EXPECT_TRUE(world->system<InputSystem>()->gameInputBlocked());
  Run(0.5);
  EXPECT_TRUE(closed) << "closed by its button soon after it appeared";
  Run(0.6);
  bool paid = false;
  admob->ShowRewardedAd([&paid] { paid = true; });
  Run(4.9);
  EXPECT_EQ(network->cardShowing(), Card::Rewarded) << "watched, not skipped";
  Run(0.6);
  EXPECT_TRUE(paid);
  EXPECT_EQ(network->cardShowing(), Card::None);
  EXPECT_FALSE(world->system<InputSystem>()->gameInputBlocked());
  EXPECT_EQ(player->outcome(), AutoPlayer::Outcome::Playing) << "the mission plays on";
}

// The app-open ad: asked for by the menu's first showing after a cold start (never over the
// splash) and by a return to the foreground after 30 s or more away, on the device's clock.
class AppOpenAd : public AdsInGame {
 protected:
  // The autoplay's viewer closes each card as a person would.
  void StartAtTheSplash() {
    Start(false, true);
    admob->utcNow = [this] { return now; };
    ASSERT_TRUE(world->LoadScene("Splash"));
  }
  // Runs `seconds`; true when an app-open card showed at some frame of them.
  bool AppOpenShowsWithin(double seconds) {
    bool shown = false;
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      world->Frame(1.0 / 60);
      now += std::chrono::milliseconds(16);
      shown = shown || network->cardShowing() == Card::AppOpen;
    }
    return shown;
  }
  void AwayFor(std::chrono::seconds away) {
    InputSystem* input = world->system<InputSystem>();
    input->SendAppToBackground();
    world->Frame(1.0 / 60);
    now += away;
    input->BringAppToForeground();
  }
  bool OnTheMenu() const { return world->GetSceneByName("MainMenue") != nullptr; }

  Admob::UtcClock::time_point now = Admob::UtcClock::now();
};

TEST_F(AppOpenAd, TheMenuAfterAColdStartBringsOneAndTheSplashNone) {
  StartAtTheSplash();
  bool duringSplash = false;
  for (int i = 0; i < 60 * 20 && !OnTheMenu(); ++i) {
    world->Frame(1.0 / 60);
    duringSplash = duringSplash || network->cardShowing() == Card::AppOpen;
  }
  ASSERT_TRUE(OnTheMenu());
  EXPECT_FALSE(duringSplash);
  EXPECT_TRUE(AppOpenShowsWithin(2.0)) << "the menu's first showing";
  ASSERT_FALSE(AppOpenShowsWithin(3.0)) << "closed";
  ASSERT_TRUE(world->LoadScene("MainMenue"));
  EXPECT_FALSE(AppOpenShowsWithin(2.0)) << "the menu again, in the same run";
}

// The pacing gap counts the game's own time since the last full-screen ad closed; the cases
// without it set it to nothing, so that only the time away decides.
TEST_F(AppOpenAd, AReturnFromThirtySecondsAwayBringsOne) {
  const struct {
    int awaySeconds;
    bool removeAds;
    double gapSeconds;
    bool shows;
  } cases[] = {{20, false, 0, false}, {29, false, 0, false}, {30, false, 0, true},
               {95, false, 0, true},  {95, true, 0, false},  {95, false, 60, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.awaySeconds) + " s away" + (c.removeAds ? ", ads bought off" : "") +
                 (c.gapSeconds > 0 ? ", an ad closed a moment ago" : ""));
    StartAtTheSplash();
    admob->options.adGapSeconds = c.gapSeconds;
    for (int i = 0; i < 60 * 20 && !OnTheMenu(); ++i) world->Frame(1.0 / 60);
    ASSERT_TRUE(AppOpenShowsWithin(2.0));
    ASSERT_FALSE(AppOpenShowsWithin(3.0));
    if (c.removeAds) store->SetInt("RemoveAds", 1);
    AwayFor(std::chrono::seconds(c.awaySeconds));
    EXPECT_EQ(AppOpenShowsWithin(2.0), c.shows);
    TearDown();
  }
}

TEST_F(AppOpenAd, AMissionPausesWhenLeftAndTheAdWaitsForThePause) {
  StartAtTheSplash();
  StartLevel("desert-1");
  Run(1.5);
  const GamePlayUIController* hud = GamePlayUIController::instance;
  ASSERT_NE(hud, nullptr);
  AwayFor(std::chrono::seconds(40));
  EXPECT_TRUE(hud->paused()) << "the mission paused as the game left the screen";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(AppOpenShowsWithin(2.0)) << "over the paused mission";
  EXPECT_TRUE(hud->paused()) << "still paused under the ad; the player resumes";
}

class AdsInGamePictures : public AdsInGame {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the house ads";
  }
};

TEST_F(AdsInGamePictures, AnInterstitialCardCoversTheMission) {
  Start(true);
  ASSERT_NE(renderer, nullptr);
  StartLevel("desert-1");
  Run(1.2);
  admob->ShowInterstitialAd();
  Run(2.1);
  ASSERT_EQ(network->cardShowing(), Card::Interstitial);
  ASSERT_NE(network->closeButton(), nullptr);
  const ScreenImage& image = Shot("scopeline_ad_interstitial.png");
  EXPECT_LT(Brightness(image.Pixel(20, kHeight / 2)), 3 * 45) << "the game is dimmed under the card";
  EXPECT_GT(Brightness(image.Pixel(kWidth / 2, kHeight / 2 + 120)), Brightness(image.Pixel(20, kHeight / 2)) + 40)
      << "the card stands out";
}

TEST_F(AdsInGamePictures, ARewardedVideoCountsDown) {
  Start(true);
  ASSERT_NE(renderer, nullptr);
  StartLevel("desert-1");
  Run(1.2);
  admob->ShowRewardedAd();
  Run(2.0);
  ASSERT_EQ(network->cardShowing(), Card::Rewarded);
  EXPECT_NEAR(network->countdownLeft(), 3.0, 0.05);
  const ScreenImage& image = Shot("scopeline_ad_rewarded.png");
  int light = 0;  // the countdown's white letters, low on the card
  for (int y = kHeight / 2 + 140; y < kHeight / 2 + 200; ++y)
    for (int x = kWidth / 2 - 200; x < kWidth / 2 + 200; ++x) light += Brightness(image.Pixel(x, y)) > 600 ? 1 : 0;
  EXPECT_GT(light, 50) << "the countdown text shows";
}

TEST_F(AdsInGamePictures, TheTopBannerAndTheRectangle) {
  Start(true);
  ASSERT_NE(renderer, nullptr);
  ASSERT_TRUE(world->LoadScene("Showroom"));
  Run(1.2);
  const ScreenImage& before = Shot("scopeline_ad_no_banners.png");
  const glm::u8vec4 topBefore = before.Pixel(kWidth / 2, 8);
  const glm::u8vec4 cornerBefore = before.Pixel(30, kHeight - 30);
  admob->ShowBannerAd(BannerTypes::Standard);
  admob->ShowBannerAdRectangle(BannerTypes::Rectangle);
  Run(0.6);
  const ScreenImage& image = Shot("scopeline_ad_banners.png");
  EXPECT_NE(image.Pixel(kWidth / 2, 8), topBefore) << "a strip at the top";
  EXPECT_NE(image.Pixel(30, kHeight - 30), cornerBefore) << "a rectangle at the bottom left";
}

}  // namespace
