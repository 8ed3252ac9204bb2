// The options screen a player reaches from the main menu carries the aim-assist and auto-fire
// toggles beside the sound toggle; a tap turns an aid off at once and keeps the choice.
#include <gtest/gtest.h>

#include "behaviours/ButtonPressSoundEffect.h"
#include "game/MenuWorld.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "platform/device/Device.h"
#include "platform/ui/UiButton.h"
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

namespace {

// The picture row steps Low, Medium, High and round again, sets the level the renderer draws
// with at once, and keeps it for the next start.
TEST_F(MenuOptions, ThePictureRowStepsTheQualityAndKeepsIt) {
  Device& device = *world.system<Device>();
  device.SetQualityLevel(2);
  OpenMenu();
  ASSERT_EQ(Play("tap Options\nwait 0.5\nexpect Picture\nexpect High"), "");
  const struct {
    int level;
    const char* shown;
  } steps[] = {{0, "Low"}, {1, "Medium"}, {2, "High"}, {0, "Low"}};
  for (const auto& step : steps) {
    ASSERT_EQ(Play("tap Quality\nwait 0.2"), "");
    EXPECT_EQ(device.qualityLevel(), step.level);
    EXPECT_EQ(store->GetInt(SavedKeys::QualityLevel), step.level);
    EXPECT_EQ(Play(std::string("expect ") + step.shown), "") << step.shown;
  }
}

}  // namespace

namespace {

// The menu's buttons click through the sound pool the menu brings, from the first screen on.
TEST_F(MenuOptions, EveryMenuButtonClicksThroughTheSoundPool) {
  OpenMenu();
  EXPECT_TRUE(ButtonPressSoundEffect::soundPool.connected()) << "the menu holds a live sound pool";
  const std::vector<UiButton*> buttons = world.FindAllByType<UiButton>();
  ASSERT_FALSE(buttons.empty());
  for (const UiButton* button : buttons) {
    if (button->gameObject().name == "Close") continue;  // the ad cards' own button
    EXPECT_NE(button->gameObject().GetComponent<ButtonPressSoundEffect>(), nullptr) << button->gameObject().name;
  }
}

}  // namespace
