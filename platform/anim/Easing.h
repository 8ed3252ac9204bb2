#pragma once
// Easing curves for tweens: each maps the linear progress 0..1 of a tween onto the share of the
// way it has travelled, starting at 0 and ending at 1.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutSine, OutBack };

class Easing {
 public:
  static float Apply(Ease ease, float t);  // t is clamped to 0..1
};
