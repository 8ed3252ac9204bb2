// The ad service on the house network under a controlled clock and fill rate: the memory gate,
// test mode, the ad cycles, the reward, the flags, the banners, app-open freshness, "RemoveAds"
// and `--ads off`.
#include <gtest/gtest.h>

#include <utility>

#include "tests/ads/AdWorld.h"

namespace {

using Card = HouseAdNetwork::CardKind;

// gtest builds a fresh object of this class for each test, so the resets in AdWorld's constructor
// and destructor keep one test's static flags and saved values from the next.
class AdmobTest : public AdWorld {};

TEST_F(AdmobTest, InitialisesOnlyAboveTheMemoryGate) {
  struct Case {
    int memoryMb;
    bool initialises;
  };
  for (const Case c : {Case{2200, false}, Case{2201, true}}) {
    SCOPED_TRACE(c.memoryMb);
    ForgetStatics();
    // The capture belongs to the fixture and outlives each local world, so lines from the previous
    // case would otherwise count for this one.
    log.Clear();
    World local;  // each case needs a fresh service
    DeviceOptions device;
    device.memoryMbOverride = c.memoryMb;
    device.developmentBuild = true;
    local.AddSystem(std::make_unique<Device>(device));
    auto house = HouseAdNetwork::Create(&local, {});
    Admob* service = Admob::CreateService(local, house);
    for (int i = 0; i < 60; ++i) local.Frame(kStep);
    EXPECT_EQ(log.Contains("Admob Initialization Success"), c.initialises);
    EXPECT_EQ(service->initialized(), c.initialises);
    EXPECT_EQ(service->admobInterstitial != nullptr, c.initialises) << "no ad is ever requested below the gate";
    EXPECT_EQ(Admob::MemoryGateOpen(*local.system<Device>()), c.initialises);
  }
}

TEST_F(AdmobTest, QualityDropsToLowestBelow4400Mb) {
  // The device starts at level 2: 4399 MB drops it to 0 and 4400 MB leaves it alone. 2000 MB is
  // below the ad gate too, which shows that the drop does not wait for the ads to initialise.
  for (const auto& [memoryMb, quality] : {std::pair{4399, 0}, std::pair{4400, 2}, std::pair{2000, 0}}) {
    SCOPED_TRACE(memoryMb);
    World local;
    DeviceOptions device;
    device.memoryMbOverride = memoryMb;
    device.qualityLevel = 2;
    local.AddSystem(std::make_unique<Device>(device));
    Admob::CreateService(local, HouseAdNetwork::Create(&local, {}));
    local.Frame(kStep);
    EXPECT_EQ(local.system<Device>()->qualityLevel(), quality);
  }
}

TEST_F(AdmobTest, DevelopmentBuildUsesSampleIdsAndWritesDebugLines) {
  // The default set-up is a development build with 3000 MB, so the gate is open. The call runs 1.1
  // s: 0.5 s to initialise, 0.5 s for the first loads and a little to spare.
  StartAndLoad();
  EXPECT_TRUE(admob->isTestModeOn);
  EXPECT_EQ(admob->ClsAdmob.AppId, "ca-app-pub-3940256099942544~3347511713");
  EXPECT_EQ(admob->ClsAdmob.AppOpenAdId, "ca-app-pub-3940256099942544/3419835294");
  EXPECT_EQ(admob->ClsAdmob.BannerAdId, "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(admob->ClsAdmob.InterstitialAdId, "ca-app-pub-3940256099942544/1033173712");
  EXPECT_EQ(admob->ClsAdmob.RewardedAdId, "ca-app-pub-3940256099942544/5224354917");
  EXPECT_TRUE(log.Contains("Admob Initialization Success"));
  EXPECT_TRUE(log.Contains("AdmobInterstitial.HandleInterstitialLoaded event received"));
  EXPECT_TRUE(log.Contains("AdmobRewarded.HandleRewardedAdLoaded event received"));
}

TEST_F(AdmobTest, ReleaseBuildKeepsConfiguredIdsAndWritesOnlyTheAlwaysLines) {
  StartAndLoad({.developmentBuild = false});
  EXPECT_FALSE(admob->isTestModeOn);
  EXPECT_EQ(admob->ClsAdmob.InterstitialAdId, ClassAdmob{}.InterstitialAdId);
  EXPECT_TRUE(admob->initialized());
  admob->ShowRewardedAd();
  Run(5.1);
  TapClose();
  admob->LoadAppOpenAd();
  Run(0.6);
  // Every line written is one of the always lines, the paid ones without their closing bracket.
  std::vector<std::string> texts;
  for (const LogLine& line : log.lines()) texts.push_back(line.text);
  // The whole list is compared, so a missing, extra or reordered line fails the test, including
  // one written during start-up.
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "AdmobRewarded.HandleRewardPaidEvent. (currency: USD, value: 0",
                       "Displayed app open ad",
                       "Recorded ad impression",
                       "Received paid event. (currency: USD, value: 0",
                   }));
}

TEST_F(AdmobTest, EventsArriveAtTheSameFramesOnTheRealClockWhateverTheTimeScale) {
  for (const float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    World local;
    // At scale 0 game time stands still, so a latency counted in game time would never run out.
    // Both cases must give the same frames.
    GameSpeed::SlowTo(scale);
    DeviceOptions device;
    device.memoryMbOverride = 3000;
    device.developmentBuild = true;
    local.AddSystem(std::make_unique<Device>(device));
    Admob* service = Admob::CreateService(local, HouseAdNetwork::Create(&local, WithLatency(0.5)));
    int initialisedAt = -1;
    int loadedAt = -1;
    for (int frame = 1; frame <= 90; ++frame) {
      local.Frame(kStep);
      if (initialisedAt < 0 && service->initialized()) initialisedAt = frame;
      if (loadedAt < 0 && service->admobInterstitial && service->admobInterstitial->IsLoaded()) loadedAt = frame;
    }
    EXPECT_EQ(initialisedAt, 30);  // 0.5 s of 1/60 s frames
    EXPECT_EQ(loadedAt, 60);   // and its first load as long again
  }
}

TEST_F(AdmobTest, InterstitialIsReloadedAfterEveryClose) {
  StartAndLoad();
  int closes = 0;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    const InterstitialAd* shown = admob->admobInterstitial.get();
    ASSERT_TRUE(admob->admobInterstitial->IsLoaded());
    admob->ShowInterstitialAd([&closes] { ++closes; });
    Frames(1);
    EXPECT_EQ(network->cardShowing(), Card::Interstitial);
    EXPECT_TRUE(world.system<InputSystem>()->gameInputBlocked()) << "the game gets no input under the card";
    // With the frame above, 1.9 s makes 115 frames, or about 1.92 s; the 0.1 s that follows makes
    // 121, just past the 2 s at which the button appears.
    Run(1.9);
    EXPECT_FALSE(network->closeButtonShown()) << "no close button before 2 s";
    Run(0.1);
    EXPECT_TRUE(network->closeButtonShown());
    EXPECT_EQ(closes, round - 1);
    TapClose();
    EXPECT_EQ(closes, round) << "the caller goes on once the card is closed";
    EXPECT_EQ(network->cardShowing(), Card::None);
    EXPECT_FALSE(world.system<InputSystem>()->gameInputBlocked());
    EXPECT_NE(admob->admobInterstitial.get(), shown) << "a new interstitial is requested at once";
    EXPECT_FALSE(Admob::AdmobInterstitialComp) << "the per-frame step consumed the flag";
    Run(0.6);
    EXPECT_TRUE(admob->admobInterstitial->IsLoaded());
  }
  EXPECT_EQ(log.Count("AdmobInterstitial.HandleInterstitialClosed event received"), 2);
  EXPECT_EQ(log.Count("AdmobInterstitial.HandleInterstitialLoaded event received"), 3);
}

TEST_F(AdmobTest, InterstitialThatCannotShowLetsTheCallerGoOnAtOnce) {
  StartAndLoad({.fillRate = 0.0});
  bool wentOn = false;
  admob->ShowInterstitialAd([&wentOn] { wentOn = true; });
  // No frame has run since the call, so the callback must have been called inside
  // ShowInterstitialAd.
  EXPECT_TRUE(wentOn);
  EXPECT_TRUE(log.Contains("Interstitial is not ready yet."));
  EXPECT_TRUE(log.Contains("AdmobInterstitial.HandleInterstitialFailedToLoad event received with message: No fill."));
  Run(10);
  EXPECT_EQ(log.Count("HandleInterstitialFailedToLoad"), 1) << "a failed load waits for the next close";
  EXPECT_EQ(network->cardShowing(), Card::None);
}

TEST_F(AdmobTest, InterstitialBehindAnotherAdLetsTheCallerGoOnAndTheNextOneShows) {
  StartAndLoad();
  admob->ShowRewardedAd();
  Frames(1);
  int closes = 0;
  admob->ShowInterstitialAd([&closes] { ++closes; });
  Frames(1);
  EXPECT_EQ(closes, 1) << "the video covers the screen: the caller goes on";
  EXPECT_EQ(network->cardShowing(), Card::Rewarded);
  TapClose();
  // From the refused show to the card below three frames pass, far less than the 0.5 s a load
  // takes, so the interstitial that appears is the one already loaded.
  admob->ShowInterstitialAd([&closes] { ++closes; });
  Frames(1);
  EXPECT_EQ(network->cardShowing(), Card::Interstitial) << "nothing is left stuck waiting";
}

TEST_F(AdmobTest, OfflineLoadsFailWithAMessage) {
  StartAndLoad({.offline = true});
  EXPECT_TRUE(log.Contains("AdmobRewarded.HandleRewardedAdFailedToLoad event received with message: "
                           "Network error: the device is offline."));
  EXPECT_FALSE(admob->IsRewardedReady());
}

TEST_F(AdmobTest, HalfFillServesEverySecondLoad) {
  // This rests on the fill being a fixed sequence and not a matter of chance, and on start-up
  // asking for the interstitial before the rewarded video: at 0.5 the first request goes unfilled
  // and the second is served.
  StartAndLoad({.fillRate = 0.5});
  EXPECT_FALSE(admob->admobInterstitial->IsLoaded());  // the first load of the run
  EXPECT_TRUE(admob->IsRewardedReady());               // the second
}

TEST_F(AdmobTest, RewardOnlyForAVideoWatchedToItsEnd) {
  StartAndLoad();
  int paid = 0;
  admob->ShowRewardedAd([&paid] { ++paid; });
  // 4.9 s is 294 frames of a 5 s video, so the countdown still has a little left. The full run
  // below gets 300 frames.
  Run(4.9);
  EXPECT_EQ(network->cardShowing(), Card::Rewarded);
  EXPECT_GT(network->countdownLeft(), 0.0);
  TapClose();
  EXPECT_EQ(paid, 0) << "closed early: nothing is earned";
  EXPECT_FALSE(log.Contains("HandleRewardedAdRewarded"));
  Run(0.6);

  admob->ShowRewardedAd([&paid] { ++paid; });
  Run(5.0);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(log.Contains("AdmobRewarded.HandleRewardedAdRewarded event received for 1 Reward"));
  EXPECT_EQ(network->cardShowing(), Card::Rewarded) << "the card stays until it is closed";
  TapClose();
  EXPECT_EQ(paid, 1);
}

TEST_F(AdmobTest, GrantNeverReachesACallerThatDidNotAsk) {
  StartAndLoad();
  int first = 0;
  admob->ShowRewardedAd([&first] { ++first; });
  Run(1);
  TapClose();  // closed early: the first caller gets nothing, now or later
  Run(0.6);
  // This call has to displace the first caller's grant. Were that one still stored, the 5.1 s that
  // follow would finish the video and raise the first count to 1.
  admob->ShowRewardedAd();  // someone else's video, with no grant of its own
  Run(5.1);
  TapClose();
  EXPECT_EQ(first, 0);
}

TEST_F(AdmobTest, TwoRewardedClosesInARowCreateTwoNewRewardedAds) {
  StartAndLoad();
  std::vector<const RewardedAd*> seen{admob->admobRewardedAd.get()};
  for (int i = 0; i < 2; ++i) {
    admob->ShowRewardedAd();
    Run(1);
    TapClose();
    seen.push_back(admob->admobRewardedAd.get());
    Run(0.6);
  }
  EXPECT_EQ(log.Count("AdmobRewarded.HandleRewardedAdClosed event received"), 2);
  EXPECT_EQ(log.Count("AdmobRewarded.HandleRewardedAdLoaded event received"), 3);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_TRUE(admob->IsRewardedReady());
}

TEST_F(AdmobTest, RewardFlagIsClearedByTheNextStepEvenWhenNothingWaits) {
  StartAndLoad();
  admob->ShowRewardedAd();
  bool flagSeen = false;
  // 330 frames are 5.5 s, enough for the 5 s video. The loop stops on the first frame whose log
  // shows the reward, because after a further frame the check below could no longer tell in which
  // step the flag was cleared.
  for (int i = 0; i < 330 && !flagSeen; ++i) {
    Frames(1);
    flagSeen = log.Contains("HandleRewardedAdRewarded");
  }
  ASSERT_TRUE(flagSeen);
  EXPECT_FALSE(Admob::AdmobRewardedComp) << "consumed in the same step that received it";
  EXPECT_FALSE(log.Contains("SkipLevelChildFunctionCalled"));
}

TEST_F(AdmobTest, TwoRectangleBannersLeaveOne) {
  StartAndLoad();
  admob->ShowBannerAdRectangle(BannerTypes::Rectangle);
  // No frame runs between the two calls, so the first banner is still waiting out its 0.5 s load
  // when the second takes over the slot. One banner shown and one loaded line mean the first left
  // nothing behind.
  admob->ShowBannerAdRectangle(BannerTypes::Rectangle);
  Run(0.6);
  EXPECT_EQ(network->bannersShown(), 1);
  EXPECT_EQ(admob->admobBannerAdSize, AdSize::MediumRectangle());
  EXPECT_EQ(log.Count("AdmobBanner.HandleAdLoaded event received"), 1) << "the first was destroyed before it loaded";
}

TEST_F(AdmobTest, BannerSlotsShowHideAndDestroy) {
  StartAndLoad();
  admob->HideAdmobBannerAd();  // empty slots: nothing happens
  admob->DestroyAdmobBannerAdRectangle();
  admob->ShowBannerAd(BannerTypes::Standard);
  admob->ShowBannerAdRectangle(BannerTypes::Rectangle);
  Run(0.6);
  EXPECT_EQ(network->bannersShown(), 2);
  // The loaded line names the top banner's size for both slots: 50 x 320 at two pixels each
  // per unit on a 1280x720 screen (1080 canvas units tall).
  EXPECT_EQ(log.Count("Ad Height: 66.66667, width: 426.6667"), 2);
  admob->HideAdmobBannerAd();
  EXPECT_EQ(network->bannersShown(), 1);
  admob->DestroyAdmobBannerAdRectangle();
  EXPECT_EQ(network->bannersShown(), 0);
  EXPECT_NE(Admob::admobBannerViewRectangle, nullptr) << "the slot keeps the destroyed handle";
  // Hiding kept the banner: Show takes the count from 0 back to 1 with no frame in between, so no
  // new load is needed.
  Admob::admobBannerView->Show();
  EXPECT_EQ(network->bannersShown(), 1);
}

TEST_F(AdmobTest, AppOpenAdIsFreshForFourHours) {
  using namespace std::chrono;
  StartAndLoad();
  Admob::UtcClock::time_point now{hours(1000)};
  // The lambda captures now by reference, so adding to now ages the held ad by hours without
  // running the world for that long.
  admob->utcNow = [&now] { return now; };
  admob->LoadAppOpenAd();
  Run(0.6);
  ASSERT_EQ(network->cardShowing(), Card::AppOpen);
  EXPECT_TRUE(log.Contains("LoadAppOpenAd().admobAppOpenAd loaded"));
  EXPECT_TRUE(log.Contains("Displayed app open ad"));

  now += minutes(239);
  admob->LoadAppOpenAd();  // a fresh ad is held: no request, and it is not shown again
  Run(0.6);
  EXPECT_EQ(log.Count("LoadAppOpenAd().admobAppOpenAd loaded"), 1);
  EXPECT_EQ(log.Count("ShowAppOpenAdIfAvailable()"), 1);

  TapClose();
  EXPECT_TRUE(log.Contains("Closed app open ad"));
  EXPECT_EQ(admob->admobAppOpenAd, nullptr) << "dropped when dismissed";
  admob->LoadAppOpenAd();  // dismissed: it loads again
  Run(0.6);
  EXPECT_EQ(log.Count("LoadAppOpenAd().admobAppOpenAd loaded"), 2);
  TapClose();

  admob->LoadAppOpenAd();
  Run(0.6);
  EXPECT_EQ(log.Count("LoadAppOpenAd().admobAppOpenAd loaded"), 3);
  // Exactly 4 hours, so the limit itself already counts as stale. The fourth ad then loads while
  // the third still covers the screen; it cannot be presented, and the slot ends up empty although
  // the load succeeded.
  now += hours(4);
  admob->LoadAppOpenAd();  // held and still showing, but 4 hours old: stale, so it loads again
  Run(0.6);
  EXPECT_EQ(log.Count("LoadAppOpenAd().admobAppOpenAd loaded"), 4);
  EXPECT_TRUE(log.Contains("Failed to present the ad (reason: Another full-screen ad is showing.)"));
  EXPECT_EQ(admob->admobAppOpenAd, nullptr) << "dropped when it fails to present";
}

TEST_F(AdmobTest, AppOpenLoadFailureIsAlwaysLogged) {
  StartAndLoad({.developmentBuild = false, .fillRate = 0.0});
  admob->LoadAppOpenAd();
  Run(0.6);
  EXPECT_TRUE(log.Contains("LoadAppOpenAd().Failed to load the admobAppOpen ad. (reason: No fill.)"));
}

TEST_F(AdmobTest, RemoveAdsStopsBannersInterstitialsAndAppOpenButNotRewardedVideos) {
  StartAndLoad();
  // Set after start-up, with an interstitial already loaded, so the service has to look at the
  // saved value when an ad is called for; a value read once at start would let these ads through.
  store->SetInt(SavedKeys::RemoveAds, 1);
  admob->ShowBannerAd(BannerTypes::Standard);
  admob->ShowBannerAdRectangle(BannerTypes::Rectangle);
  bool wentOn = false;
  admob->ShowInterstitialAd([&wentOn] { wentOn = true; });
  EXPECT_TRUE(wentOn) << "a caller waiting for the close goes on at once";
  admob->LoadAppOpenAd();
  Run(1);
  EXPECT_EQ(network->bannersShown(), 0);
  EXPECT_EQ(network->cardShowing(), Card::None);
  int paid = 0;
  admob->ShowRewardedAd([&paid] { ++paid; });
  Run(5.1);
  EXPECT_EQ(paid, 1) << "the player asked for this video";
}

TEST_F(AdmobTest, AdsOffNeverInitialisesAndCallersGoOn) {
  StartAndLoad({.adsOff = true});
  EXPECT_EQ(Admob::Instance, admob) << "the service is there";
  EXPECT_FALSE(admob->initialized());
  EXPECT_FALSE(log.Contains("Admob Initialization Success"));
  bool wentOn = false;
  admob->ShowInterstitialAd([&wentOn] { wentOn = true; });
  EXPECT_TRUE(wentOn);
  // This grant fails the test if it is called at all, at once or during the second of frames
  // below.
  admob->ShowRewardedAd([] { ADD_FAILURE() << "no video, no reward"; });
  admob->ShowBannerAd(BannerTypes::Standard);
  admob->LoadAppOpenAd();
  Run(1);
  EXPECT_EQ(network->bannersShown(), 0);
  EXPECT_EQ(network->cardShowing(), Card::None);
}

TEST_F(AdmobTest, OneServiceSurvivesLoadsAndInstanceFollowsIt) {
  world.RegisterScene("Menu", [](World&, Scene&) {});
  // Stands for a scene that brings a service of its own: loading it puts a second tagged object
  // beside the kept one. It is given the same network so that it can initialise if it is the one
  // that stays.
  world.RegisterScene("WithAService", [this](World& w, Scene&) {
    GameObject* object = w.Create("Admob");
    object->tag = "Admob";
    object->AddComponent<Admob>()->network = network;
  });
  StartAndLoad();
  ASSERT_TRUE(world.LoadScene("Menu"));
  Frames(1);
  EXPECT_EQ(Admob::Instance, admob) << "kept across a load";
  EXPECT_EQ(world.FindAllWithTag("Admob").size(), 1u);

  ASSERT_TRUE(world.LoadScene("WithAService"));
  Frames(1);
  // The service that stays may have only just started, and 0.5 s of latency must pass before it
  // reports itself initialised. From here the fixture's admob may point at the destroyed one, so
  // the checks go through Instance.
  Run(0.6);
  const std::vector<GameObject*> left = world.FindAllWithTag("Admob");
  ASSERT_EQ(left.size(), 1u) << "the first one found is destroyed";
  EXPECT_EQ(Admob::Instance, left.front()->GetComponent<Admob>());
  EXPECT_TRUE(Admob::Instance->initialized());
  ASSERT_TRUE(world.LoadScene("Menu"));
  Frames(1);
  EXPECT_EQ(world.FindAllWithTag("Admob").size(), 1u) << "the one that stayed survives the next load";
}

}  // namespace

namespace {

TEST_F(AdmobTest, FullScreenAdsWithinTheGapAreHeldBackAndTheirCallersGoOn) {
  // The gap is 0 in the other tests, so that each show there stands by itself; here it is 60 s,
  // counted from the close of the last card.
  StartAndLoad({.adGapSeconds = 60});
  int closes = 0;
  admob->ShowInterstitialAd([&closes] { ++closes; });
  Frames(1);
  ASSERT_EQ(network->cardShowing(), Card::Interstitial) << "the first one always shows";
  Run(2);
  TapClose();
  Run(1);

  // Within a minute: no card, but the flow goes on as after a close.
  admob->ShowInterstitialAd([&closes] { ++closes; });
  EXPECT_EQ(closes, 2) << "a held-back interstitial lets its caller go on at once";
  EXPECT_TRUE(Admob::AdmobInterstitialComp) << "a waiting Next goes on to its child as after a closed card";
  Frames(1);
  EXPECT_EQ(network->cardShowing(), Card::None);
  EXPECT_TRUE(log.Contains("Interstitial held back"));
  admob->LoadAppOpenAd();
  Run(1);
  EXPECT_EQ(network->cardShowing(), Card::None) << "nor an app-open ad";

  // A rewarded video is the player's own choice: it shows, and its close starts the gap again.
  Run(40);
  ASSERT_TRUE(admob->IsRewardedReady());
  admob->ShowRewardedAd();
  Frames(1);
  EXPECT_EQ(network->cardShowing(), Card::Rewarded);
  TapClose();
  // By the end of this run about 101 s have passed since the interstitial closed but 59 s since
  // the video did, so a held-back ad shows that the gap now counts from the video.
  Run(59);
  admob->ShowInterstitialAd();
  Frames(1);
  EXPECT_EQ(network->cardShowing(), Card::None) << "59 s after the video";
  Run(1.1);
  // 59 s, one frame and 1.1 s make about 60.1 s. The attempt refused above must not have restarted
  // the gap, or this one would be held back as well.
  admob->ShowInterstitialAd();
  Frames(1);
  EXPECT_EQ(network->cardShowing(), Card::Interstitial) << "a minute after the video";
}

// A scene's own start writing the time scale, inside a frame as the game does.
class TimeScaleWriter : public Component {
 public:
  float scale = -1.0f;
  void OnFrame() override {
    // exchange returns the wanted scale and puts -1 back, so each request is written in a single
    // frame. 0 is a real request, a stopped game, which is why the unset value is below it.
    if (scale >= 0.0f) GameSpeed::SlowTo(std::exchange(scale, -1.0f));
  }
};

TEST_F(AdmobTest, TheGameStandsStillUnderAFullScreenAdAndGetsItsTimeScaleBack) {
  struct Case {
    const char* name;
    float before;        // the time scale when the ad opens
    float setUnder;      // written by the game while the ad shows; below 0 nothing is
    float after;         // the time scale once it closes
  };
  // In the last row the two writes meet: the game is at 0 when the ad opens and asks for 1 under
  // the card. The card keeps time stopped, then hands back the 1 that was asked for, not the 0 it
  // found.
  const Case cases[] = {
      {"playing", 1.0f, -1.0f, 1.0f},
      {"slow motion", 0.1f, -1.0f, 0.1f},
      {"the pause panel", 0.0f, -1.0f, 0.0f},
      {"a mission starting under the card", 0.0f, 1.0f, 1.0f},
  };
  StartAndLoad();
  auto* writer = world.Create("Mission")->AddComponent<TimeScaleWriter>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSpeed::SlowTo(c.before);
    ASSERT_TRUE(admob->admobInterstitial->IsLoaded());
    admob->ShowInterstitialAd();
    Frames(1);
    EXPECT_TRUE(admob->coveringGame());
    writer->scale = c.setUnder;
    // Lets the writer run under the card; game time is read after it, so the standstill check also
    // covers what the writer just set.
    Frames(1);
    const float gameTime = Time::time();
    Run(2.5);
    EXPECT_FLOAT_EQ(Time::time(), gameTime) << "no game time passes under the card";
    world.system<InputSystem>()->PressKey(Key::Escape);
    Frames(1);
    world.system<InputSystem>()->ReleaseKey(Key::Escape);
    EXPECT_EQ(network->cardShowing(), Card::None) << "Escape closes it once its close button shows";
    EXPECT_FALSE(admob->coveringGame());
    EXPECT_FLOAT_EQ(Time::timeScale(), c.after);
    // The next row needs a loaded interstitial. Loading runs on the real clock, so this works even
    // after the row that leaves the time scale at 0.
    Run(0.6);
  }
}

TEST_F(AdmobTest, EscapeClosesOnlyWhatTheCloseButtonWouldAndTheGameDoesNotReadIt) {
  StartAndLoad();
  InputSystem& input = *world.system<InputSystem>();
  // Presses Escape for one frame and reports whether the game's own input state saw the press. It
  // reads the state before the release, and the frame after the release lets the next call count
  // as a new press.
  auto escape = [&] {
    input.PressKey(Key::Escape);
    Frames(1);
    const bool gameSawIt = input.state().GetKeyDown(Key::Escape);
    input.ReleaseKey(Key::Escape);
    Frames(1);
    return gameSawIt;
  };
  admob->ShowInterstitialAd();
  Frames(1);
  EXPECT_FALSE(escape());
  EXPECT_EQ(network->cardShowing(), Card::Interstitial) << "no close button yet: Escape does nothing";
  Run(2);
  EXPECT_FALSE(escape()) << "the press that closed the card is the card's";
  EXPECT_EQ(network->cardShowing(), Card::None);

  bool paid = false;
  admob->ShowRewardedAd([&paid] { paid = true; });
  Frames(1);
  Run(1);
  EXPECT_FALSE(escape());
  EXPECT_EQ(network->cardShowing(), Card::None) << "a video closes early";
  // Longer than the whole video, so a reward merely delayed past the early close would have
  // arrived by now.
  Run(6);
  EXPECT_FALSE(paid) << "and pays nothing";
  EXPECT_TRUE(escape()) << "with no card, Escape is the game's again";
}

}  // namespace
