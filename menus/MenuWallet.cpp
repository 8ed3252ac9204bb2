/*
 * Refreshes the balance texts if a menu controller exists; otherwise does nothing.
 */
#include "menus/MenuWallet.h"

#include "menus/MainMenueController.h"

void RefreshMainMenuWallet() {
  if (MainMenueController::instance) MainMenueController::instance->UpdateEconomics();
}
