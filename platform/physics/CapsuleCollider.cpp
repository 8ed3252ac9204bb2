/*
 * Stores a capsule's radius, end-to-end height and long axis, and builds the matching Bullet
 * capsule on request. Setters refuse bad values before storing them, then call ShapeChanged; scale
 * is applied only in BuildShape, so the stored values stay unscaled.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "platform/engine/Log.h"
#include "platform/physics/ColliderShape.h"

void CapsuleCollider::SetRadius(float radius) {
  if (!(radius > 0)) {
    Log::Error("CapsuleCollider: the radius must be above 0; keeping the old radius");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!(height >= 0)) {
    Log::Error("CapsuleCollider: the height must not be negative; keeping the old height");
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  direction_ = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::BuildShape(const glm::vec3& scale) const {
  ColliderShape out;
  const glm::vec3 s = glm::abs(scale);
  // The long axis stretches the height; the wider of the other two stretches the radius.
  const int axis = static_cast<int>(direction_);
  // The modulo picks the two axes that are not the long one: for Y (1) they are Z (2) and X (0).
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = radius_ * across;
  const float height = height_ * s[axis];
  if (!(radius > 0)) {
    out.error = "a capsule scaled to nothing";
    return out;
  }
  // Bullet wants the length between the cap centres. Height 2 and radius 0.5 give 1; height 0.6
  // gives 0, a sphere.
  const float straight = std::max(0.0f, height - 2.0f * radius);
  switch (direction_) {
    case CapsuleAxis::X: out.shape = std::make_unique<btCapsuleShapeX>(radius, straight); break;
    case CapsuleAxis::Y: out.shape = std::make_unique<btCapsuleShape>(radius, straight); break;
    case CapsuleAxis::Z: out.shape = std::make_unique<btCapsuleShapeZ>(radius, straight); break;
  }
  return out;
}
