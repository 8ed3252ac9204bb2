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

// Dimmed by a panel: much darker than the desert's sand and sky.
bool Dim(glm::u8vec4 p) { return p.r < 90 && p.g < 90 && p.b < 90; }

class HudPictures : public MissionPictureWorld {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the HUD";
    OpenMission("desert-1");
    Run(1.0f);
    hud = GamePlayUIController::instance;
    ASSERT_NE(hud, nullptr);
  }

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
