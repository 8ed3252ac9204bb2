#pragma once
// What the on-screen touch controls did this frame, as the input reader merges it.
#include <glm/glm.hpp>

struct TouchActions {
  glm::vec2 stick{0.0f};       // the move stick, x right, y forward, length up to 1
  glm::vec2 lookDelta{0.0f};   // pixels the look finger moved, x right, y down
  bool looking = false;        // a finger is on the look area
  bool fireHold = false;
  bool firePress = false;
  bool zoomPress = false;
  bool reloadPress = false;
  bool crouchPress = false;
  bool jumpPress = false;
  bool grenadeHold = false;
  bool switchPress = false;
  int lean = 0;                // -1 the left lean button held, 1 the right one, 0 neither or both
};
