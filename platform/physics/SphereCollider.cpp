/*
 * Checks a new radius and builds the Bullet sphere at the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>

#include "platform/engine/Log.h"
#include "platform/physics/ColliderShape.h"

void SphereCollider::SetRadius(float radius) {
  // Negated so that NaN is refused too.
  if (!(radius > 0)) {
    Log::Error("SphereCollider: the radius must be above 0; keeping the old radius");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::BuildShape(const glm::vec3& scale) const {
  ColliderShape out;
  // Mirroring must not shrink the ball: scale (-2, 1, 1) turns radius 0.5 into 1.
  const glm::vec3 s = glm::abs(scale);
  const float radius = radius_ * std::max({s.x, s.y, s.z});
  if (!(radius > 0)) {
    out.error = "a sphere scaled to nothing";
    return out;
  }
  out.shape = std::make_unique<btSphereShape>(radius);
  return out;
}
