#pragma once
// What a ray or sphere cast may hit. The defaults suit most callers: every layer but the one
// that ignores queries, no triggers, nothing skipped.
#include <cstdint>

#include "platform/physics/PhysicsLayers.h"

class GameObject;

struct QueryFilter {
  uint32_t layerMask = PhysicsLayers::kDefaultQueryMask;  // layers the query sees, as bits
  bool includeTriggers = false;                           // triggers are passed through unless asked for
  const GameObject* ignoreObject = nullptr;               // this object's colliders and its children's are skipped
};
