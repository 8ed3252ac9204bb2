#pragma once
// Marks a collider with the kind of surface it is, so an enemy bullet that strikes it takes
// the matching impact effect from the impact pool.
#include "platform/engine/Component.h"
#include "types/ImpactObjects.h"

class ImpactInteractable : public Component {
 public:
  ImpactObjects impactObject = ImpactObjects::Concrete;  // the surface kind; the pool entry it names
};
