#pragma once
// One entry of the impact pool: the prefab it copies, how many copies it makes at the start
// of a mission, and the ring of those copies that requests take in turn.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"

class GameObject;

class MultiDimensionalPool {
 public:
  // Hands out the copy whose turn it is and moves the turn on, back to the first after the
  // last; null when the entry made no copies.
  GameObject* TakeNext();

  std::string templateName;               // prefab copied; empty leaves the entry empty
  int32_t poolSize = 0;                   // copies made when the pool starts
  int32_t nextActive = 0;                 // index of the copy handed out next
  bool ignorePlayerCollision = false;     // copies do not touch the player's capsule
  std::vector<Ref<GameObject>> pooledObjs;  // the copies, in creation order
};
