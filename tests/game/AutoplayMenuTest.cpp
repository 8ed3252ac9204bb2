// The autoplay's way through the menu to its next level is a person's: every screen on the road
// is shown and left through a tapped button, none opened from behind the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "MenuWorld.h"
#include "autoplay/AutoplayRun.h"
#include "progress/LevelDataFile.h"

namespace {

class AutoplayMenu : public MenuWorld {};

TEST_F(AutoplayMenu, TapsItsWayFromTheWonPlacesListToTheNextPlacesLevel) {
  // Every Desert level won: the first open level not yet won is Snow 1. The menu comes back on
  // the Desert list, as Next Mission opens it.
  for (int n = 1; n <= 5; ++n) progress->FindLevel("desert-" + std::to_string(n))->SetLevelHasPlayed();
  GameUtils::openSpecialScreenRequest = true;
  GameUtils::specialScreeToOpen = MenueScreenType::LevelSelectionScreenDesert;
  OpenMenu();
  ASSERT_EQ(Shown(), MenueScreenType::LevelSelectionScreenDesert);

  std::ostringstream out;
  AutoplayRun run(false, 1);
  run.Start(world, *progress, out, true);
  std::vector<MenueScreenType> road{Shown()};
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Frame();
    run.AfterFrame(world);
    ASSERT_EQ(run.failure(), "");
    if (MenueScreensController_bl::instance && Shown() != road.back()) road.push_back(Shown());
    const std::vector<std::string> scenes = LoadedScenes();
    if (std::find(scenes.begin(), scenes.end(), "Snow") != scenes.end()) break;
  }
  using S = MenueScreenType;
  EXPECT_EQ(road, (std::vector<S>{S::LevelSelectionScreenDesert, S::GameplayScreen, S::ModeSelectionScreenS1,
                                  S::ChapterSelectionScreen, S::LevelSelectionScreenSnow, S::WeaponSelectionScreen}));
  ASSERT_NE(progress->selection().selectedLevel, nullptr);
  EXPECT_EQ(progress->selection().selectedLevel->id, "snow-1");
  const std::vector<std::string> scenes = LoadedScenes();
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Snow"), scenes.end()) << "Equip loads the level";
}

}  // namespace
