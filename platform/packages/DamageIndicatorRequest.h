#pragma once
// What the damage indicator is asked to show for one hit: where the attacker is, in what
// colour and size, for how long, and how far from the screen's edge the arrow sits.
#include <glm/glm.hpp>

#include "platform/engine/Handle.h"

class GameObject;

struct DamageIndicatorRequest {
  glm::vec3 direction{0.0f};      // world direction from the player to the attacker; used once the sender is gone
  glm::vec4 color{1, 1, 1, 0};    // arrow colour; alpha 0 takes the indicator's own colour
  Ref<GameObject> sender;         // the attacker, followed while it lives
  glm::vec2 size{0.0f};           // arrow width and length in pixels at 1080 lines; zero takes the indicator's own
  bool showDistance = false;      // the attacker's distance is kept on the arrow for a label
  float timeToShow = 7.0f;        // seconds of game time the arrow takes to fade out
  float pivotSize = 20.0f;        // pixels at 1080 lines between the arrow's tip and the screen's edge
};
