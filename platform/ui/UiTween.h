#pragma once
// Tweens of the interface: slide a box's anchored position to a point, fade a canvas group, or
// run an image's fill, over a time on game or real time. They end with their target.
#include <glm/glm.hpp>

#include "platform/anim/TweenSystem.h"

class CanvasGroup;
class UiBox;
class UiImage;

class UiTween {
 public:
  static TweenHandle MoveAnchored(UiBox& box, glm::vec2 position, float seconds, TweenOptions options = {});
  static TweenHandle Fade(CanvasGroup& group, float alpha, float seconds, TweenOptions options = {});
  static TweenHandle Fill(UiImage& image, float amount, float seconds, TweenOptions options = {});
};
