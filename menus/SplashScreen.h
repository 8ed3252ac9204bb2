#pragma once
// The first scene's only behaviour: keeps the screen from dimming for the whole run, then
// loads the menu after a short wait with the game's name on screen.
#include "platform/engine/Component.h"

class SplashScreen : public Component {
 public:
  static constexpr const char* kMenuScene = "MainMenue";

  float MainMenueLoadWait = 1.0f;  // seconds before the menu loads

  SplashScreen();
  void OnStarted() override;
};
