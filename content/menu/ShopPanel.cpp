#include "content/EconomyParts.h"
#include "content/menu/MenuPanels.h"
#include "menus/GunComponentUI.h"
#include "menus/GunsSelectionController.h"
#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/DailyRewardCalendar.h"

namespace {
// A weapon card opens the weapon screen on that weapon, where it is bought and equipped.
void ShowWeapon(World& world, const CustomGunsDetail& weapon) {
  OpenScreen(MenueScreenType::WeaponSelectionScreen);
  for (GunComponentUI* card : world.FindAllByType<GunComponentUI>(true))
    if (card->gunFile == &weapon && card->gunSelectionController) card->gunSelectionController->GunSelected(*card);
}
}  // namespace

// The shop's screen, with its balances: five tabs of bundles, weapons, packs and free stuff.
MenueScreen_bl* BuildShopPanel(MenuBuild& build) {
  World& world = build.world;
  MenueScreen_bl* screen = MenuScreen(build, "ShopScreen", MenueScreenType::ShopScreen, "Shop", &build.main.coinsTxt);
  World* w = &world;
  EconomyLinks links;
  links.openWeapon = [w](CustomGunsDetail& weapon) { ShowWeapon(*w, weapon); };
  links.openCalendar = [w] {
    if (DailyRewardCalendar* calendar = w->FindByType<DailyRewardCalendar>(true)) calendar->gameObject().SetActive(true);
  };
  FillShopPanel(ScreenBody(*screen).gameObject(), build.catalog, build.shop, links);
  return screen;
}
