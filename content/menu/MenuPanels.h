#pragma once
// One builder per panel of the menu, each in its own file of this folder, so a panel can be
// rebuilt without touching the others. Each returns its panel, hidden, already listed with the
// screen controller; the menu scene (MenuScenes.cpp) calls them in drawing order.
#include <string>
#include <vector>

#include "content/menu/MenuKit.h"
#include "types/EnvironmenName.h"
#include "types/ModesTypes.h"

class GameObject;
class MenueScreen_bl;

// One list of levels on a level-selection screen: the levels of one environment in one mode.
struct LevelRow {
  std::string title;            // shown above the list
  EnvironmenName environment;
  ModesTypes mode;
};
// A level-selection screen and the rows it shows.
struct LevelScreen {
  MenueScreenType type;
  std::string title;
  std::vector<LevelRow> rows;
  Ref<UiText>* balance;         // the controller's diamond text of this screen
};

MenueScreen_bl* BuildMainPanel(MenuBuild& build);                               // MainPanel.cpp
MenueScreen_bl* BuildModePanel(MenuBuild& build);                               // ModePanel.cpp
MenueScreen_bl* BuildEnvironmentPanel(MenuBuild& build, const std::vector<LevelScreen>& screens);  // EnvironmentPanel.cpp
MenueScreen_bl* BuildLevelPanel(MenuBuild& build, const LevelScreen& screen);   // LevelPanel.cpp
// `matchNames`: the players the team match's matchmaking pretends to find.
MenueScreen_bl* BuildSnowLevelPanel(MenuBuild& build, const LevelScreen& screen, const std::vector<std::string>& matchNames);  // SnowLevelPanel.cpp
MenueScreen_bl* BuildWeaponPanel(MenuBuild& build);                             // WeaponPanel.cpp
MenueScreen_bl* BuildOptionsPanel(MenuBuild& build);                            // OptionsPanel.cpp
MenueScreen_bl* BuildShopPanel(MenuBuild& build);                               // ShopPanel.cpp
GameObject* BuildOffersPanel(MenuBuild& build);                                 // OffersPanel.cpp
GameObject* BuildQuitPanel(MenuBuild& build);                                   // QuitPanel.cpp

// The options screen's list of settings rows; a feature adds its toggle row here.
Transform* OptionsList(MenueScreen_bl& options);
// A row of the options list: `label` on the left and on the right a toggle button named `name`
// (what `tap` finds it by). Returns the button; the caller adds its faces and binds it.
UiButton* AddOptionsToggle(Transform& list, const std::string& name, const std::string& label);
