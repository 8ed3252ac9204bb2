#pragma once
// A mode button: usable once its mode is unlocked (its saved flag is 1) or when the mode is
// free, with a lock over it otherwise. What a tap does is the scene's binding.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class GameObject;
class UiButton;

class Mode : public Component {
 public:
  bool isFree = false;     // open without an unlock
  std::string modeName;    // saved-state key of the mode's unlock flag
  Ref<UiButton> button;    // the mode's button
  Ref<GameObject> lockImg; // shown while locked

  void LookForModeUnlock() const;
  void OnEnabled() override { LookForModeUnlock(); }
};
