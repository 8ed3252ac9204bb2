#pragma once
// Arms a second trigger once anything has touched this one: a ledge's climb zone that only
// comes alive after the player has reached the edge below it. It never disarms it again.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class BoxCollider;

class EdgeClimbTriggerActivate : public Component {
 public:
  Ref<BoxCollider> triggerToActivate;  // switched on at the first entry

  void OnTriggerEntered(Collider& other) override;
};
