// The two watch-an-ad-then-go-on flows and the banners of GameManagerDemo's scene, finished
// by the ad service's per-frame step.
#include <gtest/gtest.h>

#include "ads/CustomAdsCaller.h"
#include "ads/InitializeAds.h"
#include "ads/TestAds.h"
#include "tests/ads/AdWorld.h"

namespace {

// Drives GameManagerDemo in a simulated world where time passes only when a test runs frames. Next
// and SkipLevel each raise a static flag and wait; once the interstitial has closed or the reward
// has come, the child function runs, seen here as a log line, and the flag drops. StartAndLoad
// comes before Place, so the ad service is already going when the component starts. The offline
// and low-memory worlds take the paths on which no ad appears.
class GameManagerDemoTest : public AdWorld {
 protected:
  GameManagerDemo* Place() {
    GameManagerDemo* demo = world.Create("GameManager")->AddComponent<GameManagerDemo>();
    Frames(1);
    return demo;
  }
};

TEST_F(GameManagerDemoTest, StartsItsScenesTwoBanners) {
  StartAndLoad();
  GameManagerDemo* demo = Place();
  EXPECT_EQ(GameManagerDemo::Instance, demo);
  Run(0.6);
  EXPECT_EQ(network->bannersShown(), 2);
  EXPECT_NE(Admob::admobBannerView, nullptr);
  EXPECT_NE(Admob::admobBannerViewRectangle, nullptr);
}

TEST_F(GameManagerDemoTest, NoBannersAtOrBelowTheMemoryGate) {
  // 2200 is the boundary itself: equality counts as too little memory, so no banner appears.
  StartAndLoad({.memoryMb = 2200});
  Place();
  Run(0.6);
  EXPECT_EQ(network->bannersShown(), 0);
}

TEST_F(GameManagerDemoTest, NextWaitsForTheInterstitialsClose) {
  StartAndLoad();
  GameManagerDemo* demo = Place();
  demo->Next();
  EXPECT_TRUE(GameManagerDemo::NextInterstitailComp);
  // Two seconds with the card open must change nothing; the close is what lets the flow go on.
  Run(2);
  EXPECT_FALSE(log.Contains("NextChildFunctionCalled"));
  TapClose();
  EXPECT_TRUE(log.Contains("NextChildFunctionCalled"));
  EXPECT_FALSE(GameManagerDemo::NextInterstitailComp);
}

TEST_F(GameManagerDemoTest, NextWithNoConnectionGoesOnAtOnce) {
  StartAndLoad({.offline = true});
  // Offline there is nothing to wait for: the child function has run by the time Next returns,
  // without a frame in between.
  Place()->Next();
  EXPECT_EQ(log.Count("NextChildFunctionCalled"), 1);
  EXPECT_FALSE(GameManagerDemo::NextInterstitailComp);
}

TEST_F(GameManagerDemoTest, SkipLevelWaitsForTheReward) {
  StartAndLoad();
  GameManagerDemo* demo = Place();
  demo->SkipLevel();
  EXPECT_TRUE(GameManagerDemo::SkipRewardedComp);
  // 4.9 s and then 0.2 s bracket the reward at 5 s: at 4.9 the skip still waits, at 5.1 it has run
  // once, although nobody has closed the card.
  Run(4.9);
  EXPECT_FALSE(log.Contains("SkipLevelChildFunctionCalled"));
  Run(0.2);
  EXPECT_EQ(log.Count("SkipLevelChildFunctionCalled"), 1);
  EXPECT_FALSE(GameManagerDemo::SkipRewardedComp);
}

TEST_F(GameManagerDemoTest, SkipLevelWithNoConnectionShowsNothingAndCallsOffNoNetASecondLater) {
  StartAndLoad({.offline = true});
  GameManagerDemo* demo = Place();
  demo->SkipLevel();
  EXPECT_FALSE(GameManagerDemo::SkipRewardedComp);
  EXPECT_TRUE(demo->IsInvoking("OffNoNet"));
  // OffNoNet is due one second after SkipLevel; the extra 0.05 s puts the check clearly past it.
  Run(1.05);
  EXPECT_FALSE(demo->IsInvoking("OffNoNet"));
  EXPECT_EQ(network->cardShowing(), HouseAdNetwork::CardKind::None);
}

TEST_F(GameManagerDemoTest, SkipLevelBelowTheGateWaitsWithoutAnAd) {
  StartAndLoad({.memoryMb = 2000});
  Place()->SkipLevel();
  EXPECT_TRUE(GameManagerDemo::SkipRewardedComp);
  Frames(1);
  EXPECT_EQ(network->cardShowing(), HouseAdNetwork::CardKind::None);
}

TEST_F(GameManagerDemoTest, ARewardFromAnotherCallerFinishesAWaitingSkip) {
  StartAndLoad({.memoryMb = 2000});
  Place()->SkipLevel();  // no ad below the gate; the flag stays set
  // Later, on a device with ads, the menu's own video pays out while the skip still waits.
  GameManagerDemo::SkipRewardedComp = true;
  // No video plays here: the reward flag is raised by hand, and the next frame pairs it with the
  // waiting skip, whoever asked for the video.
  Admob::AdmobRewardedComp = true;
  Frames(1);
  EXPECT_EQ(log.Count("SkipLevelChildFunctionCalled"), 1);
}

TEST_F(GameManagerDemoTest, AdCallersWithoutEffectAnswerToTheirNames) {
  StartAndLoad();
  GameObject* object = world.Create("Callers");
  CustomAdsCaller* custom = object->AddComponent<CustomAdsCaller>();
  TestAds* test = object->AddComponent<TestAds>();
  object->AddComponent<InitializeAds>();
  Frames(1);
  for (const char* name : {"ShowInterstitial", "ShowGoogleInterstitial", "ShowGoogleBanner", "ShowPauseIntersitial"})
    custom->CallOperation(name);
  for (const char* name : {"ShowBanner", "HideBanner", "ShowInter", "Complete", "ShowBannerNative", "HideBannerNative"})
    test->CallOperation(name);
  // Gives anything those calls might have started a second to appear, so that finding no card and
  // no banner means something.
  Run(1);
  EXPECT_FALSE(log.HasErrors());
  EXPECT_EQ(network->cardShowing(), HouseAdNetwork::CardKind::None);
  EXPECT_EQ(network->bannersShown(), 0);
}

}  // namespace
