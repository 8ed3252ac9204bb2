// The menu's screens and back stack, played in the real "MainMenue" scene: what a player sees
// after each button and each back, the special-screen request a mission leaves behind, the
// quit panel, and the balances on every screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviours/VolumeHandler.h"
#include "menus/MainMenueController.h"
#include "menus/MenuAds.h"
#include "menus/MenueScreen_bl.h"
#include "platform/render/Camera.h"
#include "platform/render/Visibility.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiFinder.h"
#include "platform/ui/UiText.h"
#include "progress/PlayerWallet.h"
#include "MenuWorld.h"

namespace {

using S = MenueScreenType;
// UnKnown can stand for back because no case opens a screen of that type.
constexpr S kBack = S::UnKnown;  // in a case's steps: press back

// Lists the stack from the bottom up, so the last entry is the newest. An empty reference is kept
// as UnKnown, which leaves the depth correct and makes a comparison fail visibly.
std::vector<S> StackOf(const MenueScreensController_bl& c) {
  std::vector<S> out;
  for (const Ref<MenueScreen_bl>& s : c.screensStack) out.push_back(s ? s->screenType : S::UnKnown);
  return out;
}

// Goes through all the panels rather than the stack, so a screen left visible by mistake appears
// as an extra entry.
std::vector<S> VisibleScreens(const MenueScreensController_bl& c) {
  std::vector<S> out;
  for (const Ref<MenueScreen_bl>& s : c.availableScreens)
    if (s && s->gameObject().activeSelf()) out.push_back(s->screenType);
  return out;
}

class MenuNavigation : public MenuWorld {};

// Behind the main screens every camera drawing is the backdrop's, so the renderer draws the
// orbiting desert at its slow rate; a panel's own camera (the weapon preview) is off until
// its screen opens.
TEST_F(MenuNavigation, TheMainScreensShowOnlyTheBackdropCamera) {
  OpenMenu();
  const std::vector<Camera*> cameras = Visibility::CamerasInDrawOrder(world);
  // Without this check an empty camera list would let the loop below pass without testing
  // anything.
  ASSERT_FALSE(cameras.empty());
  for (const Camera* camera : cameras) EXPECT_TRUE(camera->backdrop) << camera->gameObject().name;
}

TEST_F(MenuNavigation, BackStackCases) {
  struct Case {
    const char* name;
    std::vector<S> steps;   // screens opened by buttons, kBack for back
    S shown;                // the one screen visible after them
    std::vector<S> stack;
    bool quitPanel;
  };
  const Case cases[] = {
      {"back on the first screen asks to quit", {kBack}, S::GameplayScreen, {S::GameplayScreen}, true},
      {"main, shop, back", {S::ShopScreen, kBack}, S::GameplayScreen, {S::GameplayScreen}, false},
      {"main, shop, main by a button, back", {S::ShopScreen, S::GameplayScreen, kBack}, S::GameplayScreen, {S::GameplayScreen}, false},
      {"main by a button stays below the shop", {S::ShopScreen, S::GameplayScreen}, S::GameplayScreen,
       {S::GameplayScreen, S::ShopScreen}, false},
      {"two screens deep and back twice", {S::ModeSelectionScreenS1, S::ChapterSelectionScreen, kBack, kBack}, S::GameplayScreen,
       {S::GameplayScreen}, false},
      {"one back from a level list", {S::ModeSelectionScreenS1, S::ChapterSelectionScreen, S::LevelSelectionScreenDesert, kBack},
       S::ChapterSelectionScreen, {S::GameplayScreen, S::ModeSelectionScreenS1, S::ChapterSelectionScreen}, false},
  };
  for (const Case& c : cases) {
    // Each case opens the menu anew and so starts from a stack holding just GameplayScreen.
    OpenMenu();
    MenueScreensController_bl* screens = MenueScreensController_bl::instance;
    ASSERT_NE(screens, nullptr);
    for (const S step : c.steps) {
      // Take shop, main, back: the shop is pushed, giving main and shop; main is already in the
      // stack, so it is shown without being pushed again; back then drops the shop and leaves main
      // alone, with no quit question.
      if (step == kBack) screens->OpenLastScreen();
      else screens->OpenNewScreen(step);
      Run(0.1);
    }
    EXPECT_EQ(VisibleScreens(*screens), std::vector<S>{c.shown}) << c.name;
    EXPECT_EQ(StackOf(*screens), c.stack) << c.name;
    EXPECT_EQ(screens->exitScreen->activeSelf(), c.quitPanel) << c.name;
  }
}

TEST_F(MenuNavigation, AScreenTypeNoPanelHasHidesEveryPanelAndPushesNothing) {
  OpenMenu();
  MenueScreensController_bl* screens = MenueScreensController_bl::instance;
  screens->OpenNewScreen(S::SeeAllDinos);
  // Read without running a frame, so the panels must be hidden within the call itself.
  EXPECT_TRUE(VisibleScreens(*screens).empty());
  EXPECT_EQ(StackOf(*screens), std::vector<S>{S::GameplayScreen});
}

TEST_F(MenuNavigation, AWonLevelsRequestOpensItsListOnceOnTopOfTheFirstScreen) {
  // The request is static state that outlives a scene, so it is set before the menu opens and must
  // be cleared by it, or every later return would jump to the Snow list.
  GameUtils::openSpecialScreenRequest = true;
  GameUtils::specialScreeToOpen = S::LevelSelectionScreenSnow;
  OpenMenu();
  EXPECT_FALSE(GameUtils::openSpecialScreenRequest);
  // The first screen lies beneath the requested list, so back from there leads to the main menu
  // and not to the quit question.
  EXPECT_EQ(StackOf(*MenueScreensController_bl::instance), (std::vector<S>{S::GameplayScreen, S::LevelSelectionScreenSnow}));
  EXPECT_EQ(VisibleScreens(*MenueScreensController_bl::instance), std::vector<S>{S::LevelSelectionScreenSnow});
  EXPECT_TRUE(UiFinder::TextShown(world, "Level-1"));

  OpenMenu();  // the next return, with no request
  EXPECT_EQ(StackOf(*MenueScreensController_bl::instance), std::vector<S>{S::GameplayScreen});
}

TEST_F(MenuNavigation, EscapeAndThePadsBackDoWhatBackDoes) {
  OpenMenu();
  EXPECT_EQ(Play("tap Play\nexpect Choose a mode\nkey Escape\nwait 0.3"), "");
  EXPECT_EQ(Shown(), S::GameplayScreen);
  EXPECT_EQ(Play("key Escape\nexpect Leave the game?"), "");
  EXPECT_TRUE(MenueScreensController_bl::instance->exitScreen->activeSelf());
  // The same key takes the question away again; the pad's back button asks it.
  EXPECT_EQ(Play("key Escape\nwait 0.1"), "");
  EXPECT_FALSE(MenueScreensController_bl::instance->exitScreen->activeSelf());
  world.system<InputSystem>()->PressPad(PadButton::Back);
  // A frame runs between press and release so that the menu sees the button go down.
  Frame();
  world.system<InputSystem>()->ReleasePad(PadButton::Back);
  Frame();
  EXPECT_TRUE(MenueScreensController_bl::instance->exitScreen->activeSelf());
}

TEST_F(MenuNavigation, TheQuitPanelQuitsOrStays) {
  OpenMenu();
  EXPECT_EQ(Play("tap Quit\ntap Stay\nwait 0.1"), "");
  EXPECT_FALSE(world.quitRequested());
  EXPECT_EQ(Play("tap Quit\ntap Quit"), "");  // the panel's own button, the menu's one is covered
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(MenuNavigation, EveryBalanceShowsTheDiamondsAndBesideItTheCoins) {
  // The two amounts differ, so a text wired to the wrong balance is caught.
  progress->wallet().AddDiamonds(1234);
  progress->wallet().AddCoins(567);
  OpenMenu();
  const MainMenueController* main = MainMenueController::instance;
  ASSERT_NE(main, nullptr);
  // The entries are pointers to references, hence the double dereference below.
  for (const Ref<UiText>* text : main->diamondTexts()) {
    ASSERT_TRUE(*text);
    EXPECT_EQ((*text)->text, "1234");
  }
  ASSERT_FALSE(main->coinBalanceTexts.empty());
  for (const Ref<UiText>& text : main->coinBalanceTexts) EXPECT_EQ(text->text, "567");
  EXPECT_TRUE(UiFinder::TextShown(world, "1234"));
  EXPECT_TRUE(UiFinder::TextShown(world, "567"));
}

TEST_F(MenuNavigation, TheSplashKeepsTheScreenOnAndOpensTheMenuAfterItsWait) {
  ASSERT_TRUE(world.LoadScene("Splash"));
  // The splash must still be up after 0.9 seconds and gone by 1.1, which brackets its wait without
  // depending on the exact frame.
  Run(0.9);
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Splash"});
  EXPECT_EQ(world.system<Device>()->sleepTimeout(), SleepTimeout::NeverSleep);
  Run(0.2);
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenue"});
}

TEST_F(MenuNavigation, ACampaignLevelIsReachedByTapsAndLoadsWithItsMode) {
  OpenMenu();
  EXPECT_EQ(Play("tap Play\ntap Campaign\ntap Desert\ntap Level-1\ntap Equip\nwait 5"), "");
  // Two scenes end up loaded, the level's surroundings first and the mode's scene after it.
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Desert", "Campaign"}));
  EXPECT_EQ(progress->selection().selectedLevel, progress->FindLevel("desert-1"));
}

TEST_F(MenuNavigation, AStepThatFindsNothingSaysWhatWasThere) {
  OpenMenu();
  const std::string failure = Play("tap Campaign");  // not on the first screen
  // A failed tap names the label it looked for, while a failed expect lists the texts that were on
  // screen, here "Play".
  EXPECT_NE(failure.find("cannot tap \"Campaign\""), std::string::npos) << failure;
  const std::string missing = Play("expect Zebra");
  EXPECT_NE(missing.find("\"Play\""), std::string::npos) << missing;
}

}  // namespace

namespace {

// The menu asks for ads only above 2200 MB of memory; with no ad service it skips them.
TEST(MenuAdsGate, OnlyAboveTwentyTwoHundredMegabytes) {
  // The limit itself is excluded: 2200 keeps the gate shut and 2201 opens it.
  for (const auto& [megabytes, open] : {std::pair{2200, false}, std::pair{2201, true}, std::pair{512, false}}) {
    // A new world for each value, holding only a Device, so no ad service exists when the
    // interstitial is asked for.
    World world;
    DeviceOptions options;
    options.memoryMbOverride = megabytes;
    world.AddSystem(std::make_unique<Device>(options));
    EXPECT_EQ(MenuAds::MemoryGateOpen(world), open) << megabytes;
    MenuAds::ShowInterstitial(world);  // no service running: nothing happens, nothing breaks
  }
}

}  // namespace

namespace {

class MenuScreens : public MenuWorld {};

TEST_F(MenuScreens, AScreenSlidesAndFadesInOnRealTimeEvenWhenTheGameIsStopped) {
  OpenMenu();
  // With game time at zero, only an animation driven by real time can still move.
  GameSpeed::SlowTo(0.0f);
  MenueScreensController_bl::instance->OpenNewScreen(S::ShopScreen);
  const MenueScreen_bl* shop = nullptr;
  for (const Ref<MenueScreen_bl>& s : MenueScreensController_bl::instance->availableScreens)
    if (s->screenType == S::ShopScreen) shop = s.get();
  ASSERT_NE(shop, nullptr);
  Frame();
  // After a single frame the fade must be under way but not finished, which rules out both a
  // frozen and an instant appearance.
  EXPECT_GT(shop->canvasGroup->alpha, 0.0f);
  EXPECT_LT(shop->canvasGroup->alpha, 1.0f);
  Run(0.3);
  EXPECT_FLOAT_EQ(shop->canvasGroup->alpha, 1.0f);
  // The two lists run in parallel: entry i of animatedPosition is where component i has to come to
  // rest after its slide.
  for (size_t i = 0; i < shop->animatedComponents.size(); ++i)
    EXPECT_EQ(shop->animatedComponents[i]->anchoredPosition, shop->animatedPosition[i]);
  // Hidden, it is transparent at once.
  MenueScreensController_bl::instance->OpenLastScreen();
  // No frame runs after going back, so the fade applies only to opening.
  EXPECT_FLOAT_EQ(shop->canvasGroup->alpha, 0.0f);
}

TEST_F(MenuScreens, TheOptionsSoundToggleFlipsTheSavedChoiceAndItsFace) {
  OpenMenu();
  ASSERT_EQ(Play("tap Options\nexpect On"), "");
  EXPECT_EQ(store->GetInt("Volume"), 1);
  ASSERT_EQ(Play("tap Sound\nexpect Off"), "");
  EXPECT_EQ(store->GetInt("Volume"), 0);
  ASSERT_NE(VolumeHandler::instance, nullptr);
  EXPECT_FALSE(VolumeHandler::instance->onImg->activeSelf()) << "the sound row shows Off; the aid rows stay On";
  ASSERT_EQ(Play("tap Sound\nexpect On"), "");
  // The aid rows also show "On", so the text alone would not prove that the sound is back; the
  // stored value does.
  EXPECT_EQ(store->GetInt("Volume"), 1);
}

}  // namespace
