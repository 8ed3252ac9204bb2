#include "content/menu/MenuPanels.h"

#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace MenuStyle;

// The shop's screen, with its balances; its tabs and packs go in the body.
MenueScreen_bl* BuildShopPanel(MenuBuild& build) {
  World& world = build.world;
  MenueScreen_bl* screen = MenuScreen(build, "ShopScreen", MenueScreenType::ShopScreen, "Shop", &build.main.coinsTxt);
  UiImage* panel = MenuImage(world, "ShopBody", ScreenBody(*screen), {0.5f, 0.5f}, {0, 0}, {1200, 600}, kPanel, 28.0f);
  MenuInsetLabel(world, "Soon", panel->transform(), "The shop opens soon.", kHeadingSize, 40, 40, UiTextAlign::Center);
  SlideIn(*screen, *panel->gameObject().GetComponent<UiBox>(), {0, -900});
  return screen;
}
