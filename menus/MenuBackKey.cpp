/*
 * Turns a back press into one menu action per frame, testing in order for a pending level load, an
 * open quit panel and then the previous screen.
 */
#include "menus/MenuBackKey.h"

#include "menus/GunsSelectionController.h"
#include "menus/MenueScreensController_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"

void MenuBackKey::OnFrame() {
  const InputSystem* input = world().system<InputSystem>();
  if (!input) return;
  const InputState& state = input->state();
  if (!state.GetKeyDown(Key::Escape) && !state.GetPadButtonDown(PadButton::Back) && !state.GetPadButtonDown(PadButton::B)) return;
  MenueScreensController_bl* screens = MenueScreensController_bl::instance;
  if (!screens) return;
  // Once a level is loading there is no going back to the menu.
  if (const GunsSelectionController* weapons = world().FindByType<GunsSelectionController>(); weapons && weapons->loadingLevel()) return;
  // Must come before OpenLastScreen and return, so that one press closes the panel without also
  // leaving the screen behind it.
  if (GameObject* quit = screens->exitScreen.get(); quit && quit->activeSelf()) {
    quit->SetActive(false);
    return;
  }
  screens->OpenLastScreen();
}
