// The double reward on the results screen, paid for by a rewarded video of the real ad
// service: granted once, only for a video watched to its end, however often it is tapped.
#include <gtest/gtest.h>

#include "ads/Admob.h"
#include "app/Backends.h"
#include "content/GameScenes.h"
#include "mission/GamePlayUIController.h"
#include "mission/WinGameStats.h"
#include "platform/engine/Engine.h"
#include "platform/packages/HouseAdNetwork.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "support/Pictures.h"

namespace {

using Card = HouseAdNetwork::CardKind;

class DoubleReward : public MissionPictureWorld {
 protected:
  // `watcher`: the autoplay's viewer lets each video run to its end; without it nobody does.
  void Start(bool watcher) {
    OpenGame({.window = false, .autoplay = watcher});
    if (HasFatalFailure()) return;
    admob = &AddAdService(*world, line);
    network = std::dynamic_pointer_cast<HouseAdNetwork>(admob->network);
    ASSERT_NE(network, nullptr);
    StartLevel("desert-1");
    Run(1.5);
    ASSERT_TRUE(admob->IsRewardedReady());
    GamePlayUIController::instance->DelayedWin();
    results = GamePlayUIController::instance->winGamePanel->GetComponent<WinGameStats>();
    for (int i = 0; i < 1200 && !results->buttonsShown(); ++i) world->Frame(1.0 / 60);
    ASSERT_TRUE(results->buttonsShown());
  }
  void TearDown() override {
    Admob::admobBannerView.reset();
    Admob::admobBannerViewRectangle.reset();
    network.reset();
    MissionPictureWorld::TearDown();
  }
  int32_t Diamonds() const { return catalog->wallet().GetDiamonds(); }

  Admob* admob = nullptr;
  std::shared_ptr<HouseAdNetwork> network;
  WinGameStats* results = nullptr;
};

TEST_F(DoubleReward, AWatchedVideoPaysOnceHoweverOftenItIsTapped) {
  Start(true);
  const int32_t total = results->paidCoins();  // R + H
  const int32_t before = Diamonds();
  ASSERT_TRUE(results->doubleRewardPanel->activeSelf()) << "offered online";
  results->DoubleReward();
  results->DoubleReward();  // a second tap while the video plays
  EXPECT_EQ(network->cardShowing(), Card::Rewarded);
  EXPECT_EQ(Diamonds(), before) << "nothing before the video has run";
  Run(7.0);
  EXPECT_EQ(Diamonds(), before + total);
  EXPECT_EQ(results->totalGoldTxt->text, std::to_string(2 * total));
  EXPECT_FALSE(results->doubleRewardPanel->activeSelf()) << "the offer hides once paid";
  results->DoubleReward();
  Run(7.0);
  EXPECT_EQ(Diamonds(), before + total) << "paid once only";
}

TEST_F(DoubleReward, AVideoClosedEarlyPaysNothing) {
  Start(false);
  const int32_t before = Diamonds();
  results->DoubleReward();
  Run(1.0);
  ASSERT_EQ(network->cardShowing(), Card::Rewarded);
  network->PressClose();
  Run(2.0);
  EXPECT_EQ(network->cardShowing(), Card::None);
  EXPECT_EQ(Diamonds(), before);
  EXPECT_TRUE(results->doubleRewardPanel->activeSelf()) << "still on offer";
}

}  // namespace
