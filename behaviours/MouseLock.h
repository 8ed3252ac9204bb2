#pragma once
// Keeps the system's mouse cursor hidden for as long as it runs (the level-end flight, when
// nothing on the screen is there to be clicked); the device may show it again at any time (a
// window regaining focus), so it asks every frame, and gives the cursor back when it stops.
#include "platform/engine/Component.h"

class MouseLock : public Component {
 public:
  void OnFrame() override;
  void OnDisabled() override;
};
