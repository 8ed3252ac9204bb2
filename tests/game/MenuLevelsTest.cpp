// Modes and levels in the menu: level buttons won, open and locked, the zombie mode's lock
// and its unlock by a won level, and a list's unlock-all offer button.
#include <gtest/gtest.h>

#include <string>

#include "menus/CampaignLevelSelection.h"
#include "menus/LevelSelectionBtn.h"
#include "menus/ZombieMode.h"
#include "platform/ui/UiFinder.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "MenuWorld.h"

namespace {

// Adds to the shared menu fixture a lookup from a level's id to its button, then plays the mode
// and level screens by taps or by opening a screen directly. What the screens show follows from
// the saved progress, so a test sets that first and opens the menu after it. Two tests win a level
// while the menu is already up, and both call OpenMenu again before they look at the result.
class MenuLevels : public MenuWorld {
 protected:
  // Matches on the level object itself rather than on the label, because a label such as "Level-1"
  // occurs in more than one list. The result is null when no button carries that level.
  LevelSelectionBtn* ButtonFor(const std::string& id) const {
    // The true argument takes in buttons on screens that are still hidden; the scrolling test
    // looks up desert-4 before its list has been opened.
    for (LevelSelectionBtn* b : world.FindAllByType<LevelSelectionBtn>(true))
      if (b->levelDataFile == progress->FindLevel(id)) return b;
    return nullptr;
  }
};

TEST_F(MenuLevels, WonOpenAndLockedLevelsEachLookAndAnswerAsTheyShould) {
  progress->FindLevel("desert-1")->SetLevelHasPlayed();  // also opens desert-2
  OpenMenu();
  // Play returns an empty string when every step worked, so the comparison also prints the failing
  // step.
  ASSERT_EQ(Play("tap Play\ntap Campaign\ntap Desert\nexpect Desert in the rain\nwait 0.5"), "");
  struct Case {
    const char* id;
    UiIcon sprite;
    float scale;
    bool takesTaps;
  };
  const Case cases[] = {
      {"desert-1", UiIcon::Check, 1.0f, true},   // won: ticked, no growth
      {"desert-2", UiIcon::Check, 1.1f, true},   // open and unplayed: the same tick, and larger
      {"desert-3", UiIcon::Lock, 1.0f, false},   // locked
      {"desertrainy-1", UiIcon::Check, 1.1f, true},
      {"desertrainy-2", UiIcon::Lock, 1.0f, false},
  };
  // One win is enough for all five rows: it ticks desert-1 and opens desert-2 but not desert-3,
  // while desertrainy-1 is open with nothing won before it.
  for (const Case& c : cases) {
    const LevelSelectionBtn* button = ButtonFor(c.id);
    ASSERT_NE(button, nullptr) << c.id;
    EXPECT_EQ(button->spriteImage->sprite, c.sprite) << c.id;
    EXPECT_NEAR(button->transform().localScale().x, c.scale, 1e-3f) << c.id;
    // The lock is checked on the image that receives the tap, not just on the icon, so a locked
    // level that still reacted would fail here.
    EXPECT_EQ(button->ImageComponent->receivesTaps, c.takesTaps) << c.id;
    EXPECT_EQ(button->leveNo->text, "Level-" + std::to_string(button->levelDataFile->levelNo)) << c.id;
  }
  // A locked level ignores a tap; an open one is chosen by it.
  EXPECT_NE(Play("tap Level-3").find("takes no taps"), std::string::npos);
  ASSERT_EQ(Play("tap Level-2\nexpect Clip size"), "");
  // Compares pointers, so the selection has to be the very level object that progress holds.
  EXPECT_EQ(progress->selection().selectedLevel, progress->FindLevel("desert-2"));
}

TEST_F(MenuLevels, TheOpenLevelIsScrolledIntoTheListsWindow) {
  progress->FindLevel("desert-1")->SetLevelHasPlayed();
  progress->FindLevel("desert-2")->SetLevelHasPlayed();
  progress->FindLevel("desert-3")->SetLevelHasPlayed();  // desert-4 is open, past a narrow window
  OpenMenu();
  MenueScreensController_bl* screens = MenueScreensController_bl::instance;
  const LevelSelectionBtn* open = ButtonFor("desert-4");
  const CampaignLevelSelection* list = open->gameObject().GetComponentInParent<CampaignLevelSelection>();
  ASSERT_NE(list, nullptr);
  UiBox* window = list->scrollRect->gameObject().GetComponent<UiBox>();
  // Narrowed before the screen opens, since opening it is what brings the open level into view;
  // with a wide window the list might fit and nothing would need to scroll.
  window->sizeDelta.x = 500.0f;
  screens->OpenNewScreen(MenueScreenType::LevelSelectionScreenDesert);
  Run(0.5);
  const UiRect shown = window->canvasRect();
  const UiRect button = open->gameObject().GetComponent<UiBox>()->canvasRect();
  // Only the button's centre has to lie between the window's left and right edges, so a button
  // partly cut off at the side still passes.
  EXPECT_GE(button.center().x, shown.min.x);
  EXPECT_LE(button.center().x, shown.max.x);
  // A list that fits its window stays at its start.
  EXPECT_EQ(ButtonFor("desertrainy-1")->gameObject().GetComponentInParent<CampaignLevelSelection>()->contentPanel->anchoredPosition.x, 0.0f);
}

TEST_F(MenuLevels, TheZombiesStayLockedUntilTheirLevelIsWonOrTheirFlagSet) {
  OpenMenu();
  ASSERT_EQ(Play("tap Play\nexpect Win Industry 5\ntap Zombies\nexpect Win the last Industry level"), "");
  // A tap on the locked mode brings up the message but must not leave the mode screen.
  EXPECT_EQ(Shown(), MenueScreenType::ModeSelectionScreenS1);
  ASSERT_EQ(Play("tap OK\nwait 0.2"), "");

  // The mode opens once its level is won, though "zombieMode" was never written.
  progress->FindLevel("industry-5")->SetLevelHasPlayed();
  // With no saved flag, the unlock seen below can only come from the won level.
  EXPECT_FALSE(store->HasKey("zombieMode"));
  OpenMenu();
  ASSERT_EQ(Play("tap Play\ntap Zombies\nexpect Zombies\nwait 0.3"), "");
  EXPECT_EQ(Shown(), MenueScreenType::LevelSelectionScreenIndustry);
  EXPECT_FALSE(UiFinder::TextShown(world, "Win Industry 5"));
  // No level was tapped: entering the mode already selects its first level, on the same Industry
  // screen that the campaign uses.
  EXPECT_EQ(progress->selection().selectedLevel, progress->FindLevel("zombie-1"));
}

TEST_F(MenuLevels, TheSceneUnlockHookOpensTheZombiesForGood) {
  OpenMenu();
  ZombieMode* zombies = world.FindByType<ZombieMode>(true);
  EXPECT_FALSE(zombies->IsModeUnLocked());
  zombies->UnlockMode();
  EXPECT_TRUE(zombies->IsModeUnLocked());
  // The stored value is what makes the unlock last beyond this ZombieMode object.
  EXPECT_EQ(store->GetInt("zombieMode"), 1);
}

TEST_F(MenuLevels, ABoughtUnlockAllOfferHidesItsButtonAtOnceAndEveryTimeAfter) {
  OpenMenu();
  MenueScreensController_bl::instance->OpenNewScreen(MenueScreenType::LevelSelectionScreenSnow);
  Run(0.3);
  // Without the true argument the search keeps to active objects, so the Snow screen must already
  // be open for its list to be the one found.
  CampaignLevelSelection* list = world.FindByType<CampaignLevelSelection>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->unloackAllButton->activeSelf());
  list->OfferBought();
  EXPECT_FALSE(list->unloackAllButton->activeSelf());
  OpenMenu();
  MenueScreensController_bl::instance->OpenNewScreen(MenueScreenType::LevelSelectionScreenSnow);
  Run(0.3);
  // The list is looked up afresh here, because the pointer taken earlier belongs to the menu
  // before it was opened again.
  EXPECT_FALSE(world.FindByType<CampaignLevelSelection>()->unloackAllButton->activeSelf());
}

}  // namespace

namespace {

TEST_F(MenuLevels, TheIndustryScreenShowsOnlyTheLevelsOfTheChosenMode) {
  OpenMenu();
  // Reaching Industry through the campaign must show campaign lists only; the same screen is
  // reached through the zombie mode further down.
  ASSERT_EQ(Play("tap Play\ntap Campaign\ntap Industry\nexpect Industry in the rain\nwait 0.3"), "");
  EXPECT_FALSE(UiFinder::TextShown(world, "Zombies"));  // a locked mode is not reached by the side door
  progress->FindLevel("industry-5")->SetLevelHasPlayed();
  OpenMenu();
  ASSERT_EQ(Play("tap Play\ntap Zombies\nexpect Zombies\nwait 0.3"), "");
  EXPECT_FALSE(UiFinder::TextShown(world, "Industry in the rain"));
  ASSERT_EQ(Play("tap Level-1\nexpect Clip size"), "");
  // "Level-1" has to lead to zombie-1 and not to a campaign level, which shows that the other
  // mode's buttons were out of reach of the tap.
  EXPECT_EQ(progress->selection().selectedLevel, progress->FindLevel("zombie-1"));
}

}  // namespace
