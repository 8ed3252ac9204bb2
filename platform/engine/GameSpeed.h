#pragma once
// How fast game time runs: at full speed, slowed for a moment worth watching (a kill shot, the
// end of a level or a match), or stopped by a pause. This is the only writer of the time scale.
// The physics step follows the speed, so a slowed world still takes as many steps per real
// second and moves smoothly instead of in jumps. A replacing scene load puts the world back to
// full speed: no scene starts slowed or frozen by the one before it, whoever was leaving.
#include "platform/engine/Routine.h"

class GameSpeed {
 public:
  static constexpr float kFullSpeedStep = 0.02f;  // game seconds per physics step at full speed

  static void SlowTo(float scale);  // 0 stops game time, 1 is full speed; clamped to >= 0
  static void Restore();            // full speed
  static float current();

  // Speeds the world up from `from`, gaining full speed once in every `realSeconds` of real
  // time, one change a frame, and ends in the frame the speed passes full speed.
  static Routine RampUp(float from, float realSeconds);
};
