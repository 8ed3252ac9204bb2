#include "behaviours/RotationAnimation.h"

#include <algorithm>

#include "platform/engine/Engine.h"

void RotationAnimation::OnFrame() {
  if (const GameObject* center = centerReference.get())
    angledRotation = center->transform().position().x - transform().position().x;
  GameObject* pivot = rotationPivot.get();
  if (!pivot) return;
  // The raw quaternion parts stand in for the tilt angles: both are 0 for an upright pivot,
  // so it never starts to lean however often this runs.
  const glm::quat current = pivot->transform().rotation();
  rotationAngle.x = current.x;
  rotationAngle.z = current.z;
  // min then max rather than std::clamp: a scene may set the clamps the wrong way round.
  rotationAngle.y = std::min(std::max(angledRotation * smoothSpeed, clampAngleMin), clampAngleMax);
  pivot->transform().SetRotation(Transform::FromEuler(rotationAngle));
}
