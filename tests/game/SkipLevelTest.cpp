// "Skip level" on the lose panel of a real mission, tapped as a player taps it, with the real ad
// service and the house network: a video closed early skips nothing; one watched to its end
// marks the level passed without its reward and starts the next level.
#include <gtest/gtest.h>

#include "ads/Admob.h"
#include "ads/GameManagerDemo.h"
#include "app/Backends.h"
#include "app/InterfaceScript.h"
#include "content/GameScenes.h"
#include "mission/GamePlayUIController.h"
#include "platform/engine/Engine.h"
#include "platform/kit/PlayerController.h"
#include "platform/packages/HouseAdNetwork.h"
#include "platform/render/NullRenderer.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "support/Pictures.h"

namespace {

using Card = HouseAdNetwork::CardKind;

class SkipLevel : public MissionPictureWorld {
 protected:
  void SetUp() override {
    OpenGame({.window = false});
    if (HasFatalFailure()) return;
    admob = &AddAdService(*world, line);
    network = std::dynamic_pointer_cast<HouseAdNetwork>(admob->network);
    ASSERT_NE(network, nullptr);
    first = catalog->FindLevel("desert-1");
    StartLevel("desert-1");
    Run(1.5);
    ASSERT_TRUE(admob->IsRewardedReady());
  }
  void TearDown() override {
    GameManagerDemo::SkipRewardedComp = false;
    Admob::admobBannerView.reset();
    Admob::admobBannerViewRectangle.reset();
    network.reset();
    MissionPictureWorld::TearDown();
  }
  std::string Play(const std::string& steps) {
    InterfaceScript script;
    std::string error;
    if (!script.Parse(steps, "test", error)) return error;
    for (int i = 0; i < 3000 && !script.finished(); ++i) {
      script.BeforeFrame(*world, noScreen);
      if (script.failed()) return script.failure();
      world->Frame(1.0 / 60);
    }
    return script.finished() ? "" : "the steps did not finish";
  }
  void LoseTheMission() {
    world->FindByType<PlayerController>()->ApplyDamage(10000.0f, nullptr, false);
    for (int i = 0; i < 60 * 10 && !GamePlayUIController::instance->loosePanel->activeSelf(); ++i) world->Frame(1.0 / 60);
    ASSERT_TRUE(GamePlayUIController::instance->loosePanel->activeSelf());
  }
  bool Passed(const LevelDataFile* level) const { return store->GetInt(level->CompletionKey()) == 1; }

  NullRenderer noScreen;  // the script's taps need no picture
  Admob* admob = nullptr;
  std::shared_ptr<HouseAdNetwork> network;
  LevelDataFile* first = nullptr;
};

TEST_F(SkipLevel, AVideoClosedEarlySkipsNothingAndOneWatchedToItsEndStartsTheNextLevel) {
  LoseTheMission();
  const int32_t coins = catalog->wallet().GetCoins();
  const Ref<GamePlayUIController> mission(GamePlayUIController::instance);

  ASSERT_EQ(Play("tap Skip level\nwait 2\ntap Close\nwait 1"), "");
  EXPECT_EQ(network->cardShowing(), Card::None);
  EXPECT_FALSE(Passed(first)) << "closed after two of its five seconds";
  EXPECT_EQ(catalog->selection().selectedLevel, first);
  EXPECT_TRUE(mission && GamePlayUIController::instance == mission.get()) << "still on the lose panel";

  Run(1.0);  // the next video loads
  ASSERT_EQ(Play("tap Skip level\nwait 5.5"), "");
  EXPECT_TRUE(Passed(first));
  EXPECT_TRUE(first->nextLevel->IsUnlocked());
  EXPECT_EQ(catalog->selection().selectedLevel, first->nextLevel);
  EXPECT_EQ(catalog->wallet().GetCoins(), coins) << "passed without its reward";
  Run(1.0);
  EXPECT_NE(GamePlayUIController::instance, nullptr);
  EXPECT_FALSE(mission) << "the next level's mission plays";  // its HUD may sit where the old one was
  EXPECT_FALSE(GamePlayUIController::instance->loosePanel->activeSelf());
}

}  // namespace
