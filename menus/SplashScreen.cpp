/*
 * Registers the menu load as a named operation that OnStarted schedules through Invoke.
 */
#include "menus/SplashScreen.h"

#include "platform/device/Device.h"
#include "platform/engine/World.h"

SplashScreen::SplashScreen() {
  // The name must match the one given to Invoke.
  RegisterOperation("LoadMainMenue", [this] { world().LoadScene(kMenuScene); });
}

void SplashScreen::OnStarted() {
  if (Device* device = world().system<Device>()) device->SetSleepTimeout(SleepTimeout::NeverSleep);
  Invoke("LoadMainMenue", MainMenueLoadWait);
}
