/*
 * Keeps a box's edge lengths and turns them, with the object's scale, into a Bullet shape. A new
 * size calls ShapeChanged; BuildShape later reads the stored value.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/ColliderShape.h"

void BoxCollider::SetSize(const glm::vec3& size) {
  // Written as a negated test so that NaN is refused too.
  if (!(size.x > 0 && size.y > 0 && size.z > 0)) {
    Log::Error("BoxCollider: every edge must be longer than 0; keeping the old size");
    return;
  }
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::BuildShape(const glm::vec3& scale) const {
  ColliderShape out;
  const glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
  const float smallest = std::min({half.x, half.y, half.z});
  if (!(smallest > 0)) {
    out.error = "a box scaled flat to nothing";
    return out;
  }
  // Bullet takes half extents: size (1, 2, 1) at scale (-2, 1, 1) gives (1, 1, 0.5).
  auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
  // Bullet keeps its margin inside the box; a thin plank needs a thinner margin to keep its size.
  box->setMargin(std::min(0.04f, smallest * 0.5f));
  out.shape = std::move(box);
  return out;
}
