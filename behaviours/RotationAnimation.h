#pragma once
// A pivot that turns about the vertical axis by how far a reference stands to the side of
// this object, within a clamp: a sign or a prop that leans towards whoever walks past.
// The pivot's own tilt is carried through from its quaternion so an upright pivot stays upright.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class RotationAnimation : public Component {
 public:
  Ref<GameObject> centerReference;  // whose world x is compared with this object's
  Ref<GameObject> rotationPivot;    // the object whose rotation is set
  float smoothSpeed = 1.0f;         // degrees of turn per metre of offset
  float clampAngleMin = 0.0f;       // least turn, degrees
  float clampAngleMax = 0.0f;       // greatest turn, degrees
  float angledRotation = 0.0f;      // last offset along x, metres
  glm::vec3 rotationAngle{0.0f};    // last Euler angles given to the pivot, degrees

  void OnFrame() override;
};
