// The options screen a player reaches from the main menu carries the aim-assist and auto-fire
// toggles beside the sound toggle; a tap turns an aid off at once and keeps the choice.
#include <gtest/gtest.h>

#include "game/MenuWorld.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "progress/SavedKeys.h"

namespace {

class MenuOptions : public MenuWorld {
 protected:
  ~MenuOptions() override { AutoAssistHandler::canUseAutoAssist = AutoShootController::canUseAutoShoot = true; }
};

TEST_F(MenuOptions, TheAidTogglesSitOnTheOptionsScreenAndKeepTheirChoice) {
  OpenMenu();
  ASSERT_EQ(Play("tap Options\nwait 0.5\nexpect Aim assist\nexpect Auto fire"), "");
  EXPECT_EQ(store->GetInt(SavedKeys::AutoAssist), 1) << "a new player has both aids on";
  EXPECT_EQ(store->GetInt(SavedKeys::AutoShoot), 1);
  ASSERT_EQ(Play("tap AutoAssist\nwait 0.2"), "");
  EXPECT_EQ(store->GetInt(SavedKeys::AutoAssist), 0);
  EXPECT_FALSE(AutoAssistHandler::canUseAutoAssist);
  EXPECT_TRUE(AutoAssistHandler::instance->offImg->activeSelf());
  ASSERT_EQ(Play("tap AutoShoot\nwait 0.2\ntap AutoShoot\nwait 0.2"), "");
  EXPECT_EQ(store->GetInt(SavedKeys::AutoShoot), 1) << "two taps: back on";
  EXPECT_TRUE(AutoShootController::canUseAutoShoot);
}

}  // namespace
