#pragma once
// Keeps the system's mouse cursor hidden for as long as it runs, in scenes played with mouse
// look; the device may show it again at any time (a window regaining focus), so it asks every frame.
#include "platform/engine/Component.h"

class MouseLock : public Component {
 public:
  void OnFrame() override;
};
