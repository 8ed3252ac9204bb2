#pragma once
// Shows exactly one screen type of the menu at a time and remembers the screens visited, so
// back returns to the previous one and, on the first screen, offers to quit. A mission can ask,
// through GameUtils, for a particular screen to open when the menu next loads.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/MenueScreenType.h"

class GameObject;
class MenueScreen_bl;

class MenueScreensController_bl : public Component {
 public:
  static inline MenueScreensController_bl* instance = nullptr;  // the menu's controller

  std::vector<Ref<MenueScreen_bl>> availableScreens;  // every screen panel of the menu
  std::vector<Ref<MenueScreen_bl>> screensStack;      // visited screens; back() is the most recent
  Ref<MenueScreen_bl> defaultScreen;                  // the first screen, pushed at creation
  Ref<GameObject> exitScreen;                         // the quit confirmation panel

  MenueScreensController_bl();

  void OpenNewScreen(MenueScreenType screenToOpen);
  void OpenNewScreen(const MenueScreen_bl& screenToOpen);
  void OpenLastScreen();
  void LookForSpecialScreensToOpen();

  MenueScreenType currentScreen() const;  // the top of the stack; UnKnown when empty

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  bool OnStack(const MenueScreen_bl& screen) const;
};
