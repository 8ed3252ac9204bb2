#pragma once
// A button's way to start the current scene over: reloads the active scene by its name, so
// everything in it is built afresh from its builder.
#include "platform/engine/Component.h"

class Reload : public Component {
 public:
  Reload();

  void ReloadLevel();  // bound to a button; also callable by the name "ReloadLevel"
};
