// The mission HUD and its panels as a person sees them in a real window: the pause panel, the
// lose panel and the win panel with its totals and buttons, each over the desert's first
// mission. Skipped without a display; SCOPELINE_SHOT_DIR names where the pictures go.
#include <gtest/gtest.h>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/GameScenes.h"
#include "mission/EnemyWaveController.h"
#include "mission/GamePlayUIController.h"
#include "mission/WinGameStats.h"
#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Kit.h"
#include "platform/render/GlRenderer.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "support/Pictures.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Dimmed by a panel: much darker than the desert's sand and sky.
bool Dim(glm::u8vec4 p) { return p.r < 90 && p.g < 90 && p.b < 90; }

class HudPictures : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the HUD";
    GameSpeed::Restore();
    Random::Seed(1);
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    files.LoadFolder(Paths::Data());
    catalog = std::make_unique<ProgressCatalog>(files);
    catalog->selection().selectedLevel = catalog->FindLevel("desert-1");
    CommandLine line;
    line.width = kWidth;
    line.height = kHeight;
    window = OpenWindow(line);
    ASSERT_NE(window, nullptr);
    world = std::make_unique<World>();
    renderer = dynamic_cast<GlRenderer*>(&AddBackends(*world, line, window.get()));
    ASSERT_NE(renderer, nullptr);
    RegisterGameScenes(*world, *catalog, files);
    ASSERT_TRUE(world->LoadScene("Desert"));
    Run(1.0f);
    hud = GamePlayUIController::instance;
    ASSERT_NE(hud, nullptr);
  }
  void TearDown() override {
    world.reset();
    window.reset();
    SavedState::SetCurrent(nullptr);
    GameSpeed::Restore();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world->Frame(1.0 / 60);
  }
  const ScreenImage& Shot(const char* name) {
    EXPECT_TRUE(renderer->RequestScreenshot(ShotPath(name)));
    world->Frame(1.0 / 60);
    return renderer->lastCapture();
  }

  std::unique_ptr<SavedState> store;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> catalog;
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  GlRenderer* renderer = nullptr;
  GamePlayUIController* hud = nullptr;
};

TEST_F(HudPictures, ThePausePanelDimsTheMission) {
  hud->ShowPausePanel(true);
  const ScreenImage& shot = Shot("scopeline_hud_pause.png");
  EXPECT_TRUE(Dim(shot.Pixel(kWidth / 8, kHeight / 2)));
  hud->ShowPausePanel(false);
}

TEST_F(HudPictures, TheLosePanelFollowsTheDeath) {
  world->FindWithTag("Player")->GetComponent<PlayerController>()->ApplyDamage(1000.0f, nullptr, false);
  Run(5.3f);
  ASSERT_TRUE(hud->loosePanel->activeSelf());
  const ScreenImage& shot = Shot("scopeline_hud_lose.png");
  EXPECT_TRUE(Dim(shot.Pixel(kWidth / 8, kHeight / 2)));
}

TEST_F(HudPictures, TheWinPanelShowsItsTotalsAndButtons) {
  EnemyWaveController::instance->onLevelEnd.Raise();
  const WinGameStats* results = hud->winGamePanel->GetComponent<WinGameStats>();
  for (int frame = 0; frame < 1200 && !results->buttonsShown(); ++frame) world->Frame(1.0 / 60);
  ASSERT_TRUE(results->buttonsShown());
  const ScreenImage& shot = Shot("scopeline_hud_win.png");
  EXPECT_TRUE(Dim(shot.Pixel(kWidth / 8, kHeight / 2)));
}

}  // namespace
