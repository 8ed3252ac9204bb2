#pragma once
// Spins a pickup (a coin, a diamond) on the spot: about its own up axis, its own right axis,
// or both, at a steady rate of game time, after every other update has moved it.
#include "platform/engine/Component.h"

class RotateCoins : public Component {
 public:
  bool Up = false;     // spin about its own up axis
  bool Right = false;  // then tumble about its own right axis
  float speed = 0.0f;  // degrees per second, both axes

  void OnAfterFrame() override;
};
