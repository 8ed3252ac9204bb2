#pragma once
// Tweens of a transform: scale it (a button that grows when chosen) or move it to a point over
// a time. The object's destruction ends them.
#include <glm/glm.hpp>

#include "platform/anim/TweenSystem.h"

class Transform;

class TransformTween {
 public:
  static TweenHandle ScaleTo(Transform& transform, glm::vec3 scale, float seconds, TweenOptions options = {});
  static TweenHandle MoveLocalTo(Transform& transform, glm::vec3 position, float seconds, TweenOptions options = {});
};
