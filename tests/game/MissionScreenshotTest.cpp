// A whole mission as a person sees it, played by the autoplay in a real window: one picture
// in the middle of a fire fight (the player under fire, enemies in view) and one during the
// level-end flight to the last body. Skipped without a display; SCOPELINE_SHOT_DIR names
// where the pictures go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/AutoPlayer.h"
#include "content/GameScenes.h"
#include "mission/AutoShootController.h"
#include "mission/EnemyWaveController.h"
#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Kit.h"
#include "platform/render/GlRenderer.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "progress/SavedKeys.h"
#include "support/Pictures.h"
#include "types/WeaponName.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

bool Sky(glm::u8vec4 p) { return p.b > p.r && p.b > 90; }

// A mission in a real window: the game's systems, GL, the shipped data, the autoplay.
class MissionPictures : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see a mission";
  }
  void Start(const char* level, const char* environment, WeaponName weapon, float holdFire) {
    Time::SetTimeScale(1.0f);
    Time::SetFixedDeltaTime(0.02f);
    Random::Seed(1);
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    files.LoadFolder(Paths::Data());
    catalog = std::make_unique<ProgressCatalog>(files);
    catalog->selection().selectedLevel = catalog->FindLevel(level);
    catalog->selection().selectedGun = catalog->FindWeapon(weapon);
    CommandLine line;
    line.width = kWidth;
    line.height = kHeight;
    window = OpenWindow(line);
    ASSERT_NE(window, nullptr);
    world = std::make_unique<World>();
    renderer = dynamic_cast<GlRenderer*>(&AddBackends(*world, line, window.get()));
    ASSERT_NE(renderer, nullptr);
    RegisterGameScenes(*world, *catalog, files);
    ASSERT_TRUE(world->LoadScene(environment));
    autoplay = world->Create("AutoPlayer")->AddComponent<AutoPlayer>();
    autoplay->holdFireUntil = holdFire;
    world->KeepAcrossLoads(&autoplay->gameObject());
  }
  void TearDown() override {
    AutoShootController::canUseAutoShoot = true;
    world.reset();  // before the window its renderer draws into
    window.reset();
    SavedState::SetCurrent(nullptr);
  }
  const PlayerController* Player() const {
    const GameObject* player = world->FindWithTag("Player");
    return player ? player->GetComponent<PlayerController>() : nullptr;
  }
  bool Playing() const { return autoplay->outcome() == AutoPlayer::Outcome::Playing; }

  std::unique_ptr<SavedState> store;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> catalog;
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  GlRenderer* renderer = nullptr;
  AutoPlayer* autoplay = nullptr;
};

TEST_F(MissionPictures, AFireFightWithTheDamageArrowOnScreen) {
  // The first wave may close in for ten seconds, so they are shooting when the player answers.
  // With the aids on, auto-fire would answer for the player while it holds its fire.
  Start("snow-1", "Snow", WeaponName::DesertEagle, 10.0f);
  store->SetInt(SavedKeys::AutoShoot, 0);
  float lastHitPoints = 1e9f;
  bool fight = false;
  for (int frame = 0; frame < 6000 && Playing() && !fight; ++frame) {
    world->Frame(1.0 / 60);
    const PlayerController* pc = Player();
    if (!pc) continue;
    const bool hitNow = pc->hitPoints < lastHitPoints && lastHitPoints < 1e9f;
    lastHitPoints = pc->hitPoints;
    if (!hitNow || Time::timeExact() < autoplay->holdFireUntil + 1.0) continue;
    fight = true;
    ASSERT_TRUE(renderer->RequestScreenshot(ShotPath("scopeline_mission_fight.png")));
    world->Frame(1.0 / 60);
    const ScreenImage& shot = renderer->lastCapture();
    EXPECT_TRUE(Sky(shot.Pixel(kWidth / 4, 20))) << "the sky above the fight";
  }
  EXPECT_TRUE(fight) << "no enemy hit the player while it fought";
}

TEST_F(MissionPictures, TheLevelEndSlowsTheWorldAndFliesToTheLastBody) {
  Start("snow-1", "Snow", WeaponName::Carbine, 0.0f);
  double flightSeenAt = -1;
  bool flight = false;
  for (int frame = 0; frame < 12000 && Playing(); ++frame) {
    const EnemyWaveController* waves = EnemyWaveController::instance;
    if (waves && waves->levelEnding() && flightSeenAt < 0) flightSeenAt = Time::realtimeExact();
    if (!flight && flightSeenAt >= 0 && Time::realtimeExact() - flightSeenAt > 0.6) {
      flight = true;
      EXPECT_NEAR(Time::timeScale(), 0.1f, 1e-4f) << "the world slows for the flight";
      ASSERT_TRUE(renderer->RequestScreenshot(ShotPath("scopeline_mission_flight.png")));
    }
    world->Frame(1.0 / 60);
  }
  EXPECT_EQ(autoplay->outcome(), AutoPlayer::Outcome::Won);
  EXPECT_TRUE(flight) << "the level end never flew";
}

}  // namespace
