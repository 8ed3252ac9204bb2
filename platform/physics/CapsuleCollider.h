#pragma once
// A capsule collider: a cylinder with round ends along one of the object's axes, the shape of
// a standing walker. The height is end to end, caps included; a height below twice the radius
// makes a sphere.
#include "platform/physics/Collider.h"

enum class CapsuleAxis { X, Y, Z };

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  CapsuleAxis direction() const { return direction_; }
  void SetRadius(float radius);  // metres; must be above 0
  void SetHeight(float height);  // metres, end to end; must not be negative
  void SetDirection(CapsuleAxis axis);

 protected:
  ColliderShape BuildShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;                    // metres before the object's scale
  float height_ = 2.0f;                    // end to end, caps included
  CapsuleAxis direction_ = CapsuleAxis::Y; // the long axis, in the object's axes
};
