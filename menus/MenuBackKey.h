#pragma once
// Esc, the phone's back key and the gamepad's back (or B) button do what the menu's back
// button does. While the quit panel is up, the same key closes it again, so back never traps
// the player on the question. Once a level is loading the keys do nothing.
#include "platform/engine/Component.h"

class MenuBackKey : public Component {
 public:
  void OnFrame() override;
};
