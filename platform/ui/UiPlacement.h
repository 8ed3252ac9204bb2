#pragma once
// Where a box ends up: its rectangle in its own units, and the scale-and-offset that carries
// those units to canvas units. Scaling a box (a button that grows) scales its children too.
#include <cmath>
#include <glm/glm.hpp>

#include "platform/ui/UiRect.h"

struct UiPlacement {
  UiRect local;               // the box in its own units (its parent's, scaled about its pivot)
  glm::vec2 pivot{0.0f};      // its pivot point, in its own units
  glm::vec2 scale{1.0f};      // own units -> canvas units
  glm::vec2 offset{0.0f};     // canvas = offset + scale * own

  glm::vec2 ToCanvas(glm::vec2 p) const { return offset + scale * p; }
  glm::vec2 ToLocal(glm::vec2 canvas) const {
    glm::vec2 out = pivot;  // a box scaled to nothing maps everything onto its pivot
    for (int i = 0; i < 2; ++i)
      if (std::abs(scale[i]) > 1e-6f) out[i] = (canvas[i] - offset[i]) / scale[i];
    return out;
  }
  UiRect canvasRect() const {
    const glm::vec2 a = ToCanvas(local.min), b = ToCanvas(local.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
};
