/*
 * Changes the time scale and the physics step together, with each change of speed going through
 * SlowTo.
 */
#include "platform/engine/GameSpeed.h"

#include <algorithm>

#include "platform/engine/Time.h"

void GameSpeed::SlowTo(float scale) {
  scale = std::max(0.0f, scale);
  Time::SetTimeScale(scale);
  Time::SetFixedDeltaTime(kFullSpeedStep * scale);
}

void GameSpeed::Restore() { SlowTo(1.0f); }

float GameSpeed::current() { return Time::timeScale(); }

Routine GameSpeed::RampUp(float from, float realSeconds) {
  float speed = from;
  while (true) {
    // Unscaled time keeps the ramp moving even from 0; with realSeconds 2, a 0.1 s frame adds
    // 0.05.
    speed += Time::unscaledDeltaTime() / realSeconds;
    SlowTo(speed);
    if (speed > 1.0f) co_return;
    co_await NextFrame{};
  }
}
