// Every screen of the menu as a person sees it, over the menu's backdrop in a real window: each
// screen is opened as its button opens it and saved, and each must change the picture from the
// screen before. Skipped without a display; SCOPELINE_SHOT_DIR names where the pictures go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenueScreen_bl.h"
#include "menus/MenueScreensController_bl.h"
#include "menus/OfferPanel.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/ui/UiFinder.h"
#include "support/Pictures.h"

namespace {

class MenuPictures : public MissionPictureWorld {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the menu";
    OpenGame({});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(world->LoadScene("MainMenue"));
    Run(1.0);
    // The daily calendar and the day's offer a fresh save opens the menu with.
    for (OfferPanel* offer : world->FindAllByType<OfferPanel>()) offer->gameObject().SetActive(false);
    for (DailyRewardCalendar* calendar : world->FindAllByType<DailyRewardCalendar>()) calendar->gameObject().SetActive(false);
    ASSERT_NE(MenueScreensController_bl::instance, nullptr);
  }
};

TEST_F(MenuPictures, EveryScreenChangesWhatIsShown) {
  MenueScreensController_bl& screens = *MenueScreensController_bl::instance;
  const std::vector<Ref<MenueScreen_bl>> all = screens.availableScreens;
  ASSERT_GT(all.size(), 4u);
  ScreenImage before = Shot("scopeline_menu_first.png");
  for (const Ref<MenueScreen_bl>& screen : all) {
    const std::string name = screen->gameObject().name;
    screens.OpenNewScreen(*screen);
    Run(1.0);  // slid into place
    const ScreenImage& shot = Shot(("scopeline_menu_" + name + ".png").c_str());
    EXPECT_GT(ChangedShare(before, shot), 0.02) << name << " looks like the screen before it";
    before = shot;
  }
}

// Escape on the first screen asks before the game quits.
TEST_F(MenuPictures, EscapeOnTheFirstScreenAsksBeforeQuitting) {
  const ScreenImage before = Shot("scopeline_menu_first.png");
  world->system<InputSystem>()->PressKey(Key::Escape);
  Run(0.1);
  world->system<InputSystem>()->ReleaseKey(Key::Escape);
  Run(0.5);
  ASSERT_TRUE(UiFinder::TextShown(*world, "Leave the game?"));
  EXPECT_GT(ChangedShare(before, Shot("scopeline_menu_quit.png")), 0.02) << "the question is not drawn";
}

}  // namespace
