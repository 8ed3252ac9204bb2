// The house network on its own and with the service: events on the network's own thread,
// handed to the main thread before anything is touched, and the cards a person sees.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/packages/HouseAdViewer.h"
#include "platform/ui/UiButton.h"
#include "tests/ads/AdWorld.h"

namespace {

using Card = HouseAdNetwork::CardKind;

// The network's time moves only through Advance. With a latency of 0.25, a step of 0.2 leaves the
// load pending and the next 0.05 makes it due.
TEST(HouseAdNetwork, DeliversEventsOnItsOwnThread) {
  auto network = HouseAdNetwork::Create(nullptr, WithLatency(0.25));
  std::thread::id loadedOn;
  // Written on the network's thread and read on this one, hence atomic. The handler stores
  // loadedOn before it counts, so once the count reads 1 the plain thread id can be read too.
  std::atomic<int> loaded = 0;
  std::shared_ptr<InterstitialAd> ad = network->CreateInterstitial("unit");
  InterstitialAdEvents events;
  events.loaded = [&] {
    loadedOn = std::this_thread::get_id();
    ++loaded;
  };
  ad->SetEvents(events);
  ad->Load(AdRequest{});
  network->Advance(0.2);
  EXPECT_EQ(loaded, 0) << "not before its latency";
  // The count is read straight after this call with no waiting, so Advance may not return before a
  // due event has been delivered.
  network->Advance(0.05);
  EXPECT_EQ(loaded, 1) << "delivered within the frame it became due";
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_NE(loadedOn, std::this_thread::get_id());
  EXPECT_EQ(loadedOn, network->deliveryThread());
}

TEST(HouseAdNetwork, DestroyedAdsReportNothingAndCannotShow) {
  // With no latency the load would be due at the first Advance, so the silence below comes from
  // Destroy and not from too little time.
  auto network = HouseAdNetwork::Create(nullptr, WithLatency(0));
  std::shared_ptr<RewardedAd> ad = network->CreateRewarded("unit");
  int events = 0;
  RewardedAdEvents handlers;
  handlers.loaded = [&] { ++events; };
  handlers.failedToLoad = [&](const AdError&) { ++events; };
  ad->SetEvents(handlers);
  ad->Load(AdRequest{});
  ad->Destroy();
  network->Advance(0.1);
  EXPECT_EQ(events, 0) << "a destroyed ad reports nothing";
  ad->Show();
  network->Advance(0.1);
  EXPECT_EQ(network->cardShowing(), Card::None);
}

// A googletest suite cannot mix TEST and TEST_F, so the tests that need AdWorld get a fixture with
// a name of its own.
class HouseAdsWithService : public AdWorld {};

// Run under the thread sanitizer too (the `tsan` preset): the flags and the log are only
// touched on the main thread although every event comes from the network's thread.
TEST_F(HouseAdsWithService, FlagsSetFromTheNetworksThreadWithoutARace) {
  StartAndLoad({.latency = 0.0});
  GameManagerDemo* demo = world.Create("GameManager")->AddComponent<GameManagerDemo>();
  Frames(1);
  // The log is not cleared between rounds, so the counts must climb 1, 2, 3. A flag left raised by
  // one round would show up in the next as a call too many or too early.
  for (int round = 0; round < 3; ++round) {
    demo->SkipLevel();
    // Just past the reward at 5 s; the card is still open and needs the tap below before the next
    // ad can take its place.
    Run(5.05);
    EXPECT_EQ(log.Count("SkipLevelChildFunctionCalled"), round + 1);
    TapClose();
    Frames(1);
    demo->Next();
    Run(2.0);
    TapClose();
    EXPECT_EQ(log.Count("NextChildFunctionCalled"), round + 1);
  }
  EXPECT_FALSE(Admob::AdmobRewardedComp);
  EXPECT_FALSE(Admob::AdmobInterstitialComp);
}

TEST_F(HouseAdsWithService, TheGameUnderACardGetsNoInputButTheCardDoes) {
  StartAndLoad();
  InputSystem& input = *world.system<InputSystem>();
  admob->ShowInterstitialAd();
  Run(2.0);
  input.PressKey(Key::W);
  Frames(1);
  // The same key press is seen through two views: the game's is blanked while a card is up, the
  // interface's is not, or the card could not be closed either.
  EXPECT_FALSE(input.state().GetKey(Key::W)) << "the game reads nothing";
  EXPECT_TRUE(input.interfaceState().GetKey(Key::W));
  // A tap on the close button through the real input path closes the card.
  const glm::vec2 at = network->closeButton()->gameObject().GetComponent<UiBox>()->screenRect().center();
  // Press and release fall on separate frames so that the button sees both, and the shared touch
  // id 3 joins them into one tap.
  input.TouchDown(3, at);
  Frames(1);
  input.TouchUp(3, at);
  Frames(2);
  EXPECT_EQ(network->cardShowing(), Card::None);
  // W was never released, so the held key shows again without a new press.
  EXPECT_TRUE(input.state().GetKey(Key::W)) << "the game reads again once the card is gone";
}

TEST_F(HouseAdsWithService, TheViewerClosesCardsAsAPersonWould) {
  StartAndLoad();
  world.Create("Viewer")->AddComponent<HouseAdViewer>()->network = network;
  int paid = 0;
  int closed = 0;
  admob->ShowInterstitialAd([&closed] { ++closed; });
  // 2.2 s and then 2.5 s in all bracket the viewer's tap, which comes a moment after the button
  // appears.
  Run(2.2);
  EXPECT_EQ(closed, 0) << "the button is there, the viewer takes a moment";
  Run(0.3);
  EXPECT_EQ(closed, 1) << "closed by its button once it appeared";
  Run(0.6);
  admob->ShowRewardedAd([&paid] { ++paid; });
  // 4.9 s stops short of the end of the video; the 0.6 s after it cover both the reward and the
  // viewer's tap.
  Run(4.9);
  EXPECT_EQ(network->cardShowing(), Card::Rewarded) << "a video is watched to its end";
  Run(0.6);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(network->cardShowing(), Card::None) << "and then closed";
}

TEST_F(HouseAdsWithService, CardsFollowTheLoadsAcrossScenes) {
  world.RegisterScene("Menu", [](World&, Scene&) {});
  StartAndLoad();
  admob->ShowInterstitialAd();
  // The scene changes while the card is open, so a card that belonged to the old scene would go
  // with it.
  ASSERT_TRUE(world.LoadScene("Menu"));
  Run(2.0);
  // An assertion that ends the test, because the next line follows this pointer.
  ASSERT_NE(network->closeButton(), nullptr) << "the card survives the load";
  EXPECT_TRUE(network->closeButton()->gameObject().activeInHierarchy());
  EXPECT_FALSE(network->promotionShown().empty());
}

}  // namespace
