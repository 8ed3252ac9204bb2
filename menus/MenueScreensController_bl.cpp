/*
 * Switches panels by screen type and keeps the visit history as a stack. Opening a type activates
 * its panels, deactivates the rest and pushes those not stacked yet; going back unwinds the stack
 * and opens the earlier screen through the same path. Creation pushes the default screen before it
 * looks for a requested one, so back from the requested screen leads to the default.
 */
#include "menus/MenueScreensController_bl.h"

#include "menus/MenuAds.h"
#include "menus/MenueScreen_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "progress/GameUtils.h"

MenueScreensController_bl::MenueScreensController_bl() {
  RegisterOperation("OpenLastScreen", [this] { OpenLastScreen(); });
}

void MenueScreensController_bl::OnCreated() {
  if (defaultScreen) screensStack.push_back(defaultScreen);
  LookForSpecialScreensToOpen();
  instance = this;
}

void MenueScreensController_bl::OnDestroyed() {
  // Only the registered controller clears the pointer, so destroying an older one leaves a newer
  // registration in place.
  if (instance == this) instance = nullptr;
}

void MenueScreensController_bl::LookForSpecialScreensToOpen() {
  if (!GameUtils::openSpecialScreenRequest) return;
  GameUtils::openSpecialScreenRequest = false;  // one-shot: the next menu load opens the default only
  OpenNewScreen(GameUtils::specialScreeToOpen);
}

bool MenueScreensController_bl::OnStack(const MenueScreen_bl& screen) const {
  for (const Ref<MenueScreen_bl>& s : screensStack)
    if (s.get() == &screen) return true;
  return false;
}

void MenueScreensController_bl::OpenNewScreen(MenueScreenType screenToOpen) {
  for (const Ref<MenueScreen_bl>& ref : availableScreens)
    if (MenueScreen_bl* screen = ref.get()) screen->gameObject().SetActive(screen->screenType == screenToOpen);
  // A panel already on the stack is not pushed again, so opening a screen never stacks the same
  // panel twice.
  for (const Ref<MenueScreen_bl>& ref : availableScreens)
    if (MenueScreen_bl* screen = ref.get(); screen && screen->screenType == screenToOpen && !OnStack(*screen))
      screensStack.push_back(ref);
}

void MenueScreensController_bl::OpenNewScreen(const MenueScreen_bl& screenToOpen) { OpenNewScreen(screenToOpen.screenType); }

void MenueScreensController_bl::OpenLastScreen() {
  if (screensStack.empty()) return;
  // The first screen has nothing beneath it, so it stays on the stack while the quit panel comes
  // up.
  if (screensStack.size() == 1) {
    if (GameObject* panel = exitScreen.get()) panel->SetActive(true);
    MenuAds::ShowInterstitial(world());
    Log::Info("Show Exit Panel");
    return;
  }
  screensStack.pop_back();
  const Ref<MenueScreen_bl> previous = screensStack.back();
  // The previous screen comes off as well and OpenNewScreen puts it back: from A, B, C the two
  // pops leave A, and opening B gives A, B.
  screensStack.pop_back();
  if (const MenueScreen_bl* screen = previous.get()) OpenNewScreen(screen->screenType);
}

MenueScreenType MenueScreensController_bl::currentScreen() const {
  const MenueScreen_bl* top = screensStack.empty() ? nullptr : screensStack.back().get();
  return top ? top->screenType : MenueScreenType::UnKnown;
}
