#pragma once
// A sphere collider: a ball around the collider's centre. The object's largest scale axis
// scales the radius, so a sphere stays round.
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);  // metres; must be above 0

 protected:
  ColliderShape BuildShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;  // metres before the object's scale
};
