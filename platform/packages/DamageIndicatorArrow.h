#pragma once
// One arrow of the damage indicator as it stands this frame: what it was asked to show, how
// long it has shown, and where on the screen it points from.
#include <glm/glm.hpp>

#include "platform/packages/DamageIndicatorRequest.h"

struct DamageIndicatorArrow {
  DamageIndicatorRequest request;  // what it shows
  bool active = false;             // showing; a free slot otherwise
  float age = 0.0f;                // game seconds since it was shown (or shown again)
  float angle = 0.0f;              // degrees clockwise from straight up the screen; 180 is behind
  glm::vec2 position{0.0f};        // window pixels of its centre, origin top left
  float alpha = 0.0f;              // opacity now: its colour's alpha times what is left of its time
  float distance = 0.0f;           // metres from the view to the attacker
};
