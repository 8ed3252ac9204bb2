#pragma once
// A box collider: a box of the given edge lengths around the collider's centre, turned with its
// object and stretched by its scale.
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
 public:
  glm::vec3 size() const { return size_; }
  void SetSize(const glm::vec3& size);  // full edge lengths in metres; each must be above 0

 protected:
  ColliderShape BuildShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};  // full edge lengths before the object's scale
};
