#pragma once
// An axis-aligned rectangle of the interface: a box's area in canvas units (origin bottom
// left, y up, as anchors and anchored positions are written) or in window pixels.
#include <algorithm>
#include <glm/glm.hpp>

struct UiRect {
  glm::vec2 min{0.0f};  // lower corner
  glm::vec2 max{0.0f};  // upper corner

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  static UiRect Intersect(const UiRect& a, const UiRect& b) {
    UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);  // an empty overlap stays a valid, empty rectangle
    return r;
  }
};
