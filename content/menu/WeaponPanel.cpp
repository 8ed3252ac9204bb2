#include "content/menu/MenuPanels.h"

#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

using namespace MenuStyle;

// The weapons, their upgrades and the equip step that starts the mission.
MenueScreen_bl* BuildWeaponPanel(MenuBuild& build) {
  World& world = build.world;
  MenueScreen_bl* screen =
      MenuScreen(build, "WeaponSelectionScreen", MenueScreenType::WeaponSelectionScreen, "Weapons", &build.main.Equipment);
  UiImage* panel = MenuImage(world, "WeaponBody", ScreenBody(*screen), {0.5f, 0.5f}, {0, 0}, {1200, 600}, kPanel, 28.0f);
  MenueSelectionStats* selection = &build.catalog.selection();
  MenuButton(world, "EquipButton", panel->transform(), {0.5f, 0}, {0, 60}, {420, kButtonHeight}, "Equip",
             [selection, &world] {
               const LevelDataFile* level = selection->selectedLevel;
               if (!level) return;
               if (level->modeType == ModesTypes::Multiplayer) OpenScreen(MenueScreenType::LevelSelectionScreenSnow);
               else world.LoadScene(std::string(NameOf(level->environment)));
             },
             true);
  SlideIn(*screen, *panel->gameObject().GetComponent<UiBox>(), {0, -900});
  return screen;
}
