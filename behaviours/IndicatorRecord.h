#pragma once
// One arrow for the damage indicator to show, made from the direction of the attacker. The
// defaults show it for seven seconds in the indicator's own colour.
#include <glm/glm.hpp>

#include "platform/engine/Handle.h"

class GameObject;
struct DamageIndicatorRequest;

struct IndicatorRecord {
  explicit IndicatorRecord(const glm::vec3& direction) : Direction(direction) {}

  // The same arrow in the indicator package's terms.
  DamageIndicatorRequest ToRequest() const;

  glm::vec3 Direction{0.0f};       // from the player towards the attacker, world space
  glm::vec4 Color{1, 1, 1, 0};     // alpha 0: the indicator's own colour
  Ref<GameObject> Sender;          // the attacker; none by default
  glm::vec2 Size{0.0f};            // zero: the indicator's own size
  bool ShowDistance = false;       // keep the attacker's distance on the arrow
  float TimeToShow = 7.0f;         // seconds the arrow takes to fade out
  float PivotSize = 20.0f;         // pixels between the arrow and the screen's edge
};
