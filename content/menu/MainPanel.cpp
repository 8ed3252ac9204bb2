/*
 * Builds the menu's opening column: the game's name, a short list of buttons that each open a
 * screen, and a quit button below them. The entries are a table walked from top to bottom, so a
 * new one pushes those after it down.
 */
#include "content/menu/MenuPanels.h"

#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "menus/MenueScreensController_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace MenuStyle;
using namespace Widgets;

// The first screen: the game's name and the way in. Back from here asks whether to quit.
MenueScreen_bl* BuildMainPanel(MenuBuild& build) {
  // The empty title leaves out the top bar's heading and Back button; the balances are still
  // shown.
  MenueScreen_bl* screen = MenuScreen(build, "MainMenuScreen", MenueScreenType::GameplayScreen, "", &build.main.CoinsMainMenu);
  Transform& body = ScreenBody(*screen);

  UiImage* column = Panel(body, "MainColumn", At({0, 0.5f}, {72, 0}, {620, 860}), kPanel, 28.0f);
  UiText* name = Label(column->transform(), "GameName", At({0.5f, 1}, {0, -40}, {580, 120}), "SCOPELINE", Text(kTitleSize));
  name->outline = true;
  name->color = kAccent;
  Label(column->transform(), "Tagline", At({0.5f, 1}, {0, -160}, {580, 60}), "One shot. One kill.", Text(kBodySize))->color =
      kMuted;

  struct Entry {
    const char* label;
    MenueScreenType opens;
    bool accent;
  };
  const Entry entries[] = {{"Play", MenueScreenType::ModeSelectionScreenS1, true},
                           {"Shop", MenueScreenType::ShopScreen, false},
                           {"Options", MenueScreenType::OptionsScreen, false}};
  // Each button takes 112 units and a gap of 28, so the tops fall at -260, -400 and -540, and Quit
  // at -680. Quit ends at -792, inside the 860-tall column; one more entry would run past its
  // foot.
  float y = -260.0f;
  for (const Entry& e : entries) {
    const MenueScreenType opens = e.opens;
    Button(column->transform(), std::string(e.label) + "Button", At({0.5f, 1}, {0, y}, {500, kButtonHeight}), e.label,
           ButtonFace(e.accent), [opens] { OpenScreen(opens); });
    y -= kButtonHeight + 28.0f;
  }
  Button(column->transform(), "QuitButton", At({0.5f, 1}, {0, y}, {500, kButtonHeight}), "Quit", ButtonFace(), [] {
    // Looked up at the tap, because the quit panel is built after this one.
    if (MenueScreensController_bl* screens = MenueScreensController_bl::instance)
      if (GameObject* quit = screens->exitScreen.get()) quit->SetActive(true);
  });
  // The column's right edge rests at 72 + 620 = 692, so a shift of -720 starts it wholly off the
  // left side.
  SlideIn(*screen, *column->gameObject().GetComponent<UiBox>(), {-720, 0});
  // The default screen is the one showing when the menu opens.
  screen->gameObject().SetActive(true);
  return screen;
}
