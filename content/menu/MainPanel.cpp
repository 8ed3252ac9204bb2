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

// The first screen: the game's name and the way in. Back from here asks whether to quit.
MenueScreen_bl* BuildMainPanel(MenuBuild& build) {
  World& world = build.world;
  MenueScreen_bl* screen = MenuScreen(build, "MainMenuScreen", MenueScreenType::GameplayScreen, "", &build.main.CoinsMainMenu);
  Transform& body = ScreenBody(*screen);

  UiImage* column = MenuImage(world, "MainColumn", body, {0, 0.5f}, {72, 0}, {620, 860}, kPanel, 28.0f);
  UiText* name = MenuLabel(world, "GameName", column->transform(), {0.5f, 1}, {0, -40}, {580, 120}, "SCOPELINE", kTitleSize,
                           UiTextAlign::Center);
  name->outline = true;
  name->color = kAccent;
  MenuLabel(world, "Tagline", column->transform(), {0.5f, 1}, {0, -160}, {580, 60}, "One shot. One kill.", kBodySize,
            UiTextAlign::Center)
      ->color = kMuted;

  struct Entry {
    const char* label;
    MenueScreenType opens;
    bool accent;
  };
  const Entry entries[] = {{"Play", MenueScreenType::ModeSelectionScreenS1, true},
                           {"Shop", MenueScreenType::ShopScreen, false},
                           {"Options", MenueScreenType::OptionsScreen, false}};
  float y = -260.0f;
  for (const Entry& e : entries) {
    const MenueScreenType opens = e.opens;
    MenuButton(world, std::string(e.label) + "Button", column->transform(), {0.5f, 1}, {0, y}, {500, kButtonHeight}, e.label,
               [opens] { OpenScreen(opens); }, e.accent);
    y -= kButtonHeight + 28.0f;
  }
  MenuButton(world, "QuitButton", column->transform(), {0.5f, 1}, {0, y}, {500, kButtonHeight}, "Quit", [] {
    if (MenueScreensController_bl* screens = MenueScreensController_bl::instance)
      if (GameObject* quit = screens->exitScreen.get()) quit->SetActive(true);
  });
  SlideIn(*screen, *column->gameObject().GetComponent<UiBox>(), {-720, 0});
  // The default screen is the one showing when the menu opens.
  screen->gameObject().SetActive(true);
  return screen;
}
