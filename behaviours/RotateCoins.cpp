/*
 * Scales the turn by frame time, so the spin's pace does not depend on the frame rate.
 */
#include "behaviours/RotateCoins.h"

#include "platform/engine/Engine.h"

void RotateCoins::OnAfterFrame() {
  const float degrees = speed * Time::deltaTime();
  if (Up) transform().Rotate({0.0f, 1.0f, 0.0f}, degrees, Space::Self);
  if (Right) transform().Rotate({1.0f, 0.0f, 0.0f}, degrees, Space::Self);
}
