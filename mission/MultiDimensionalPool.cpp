/*
 * Walks the ring of copies by index, so three copies are handed out as 0, 1, 2 and 0 again.
 */
#include "mission/MultiDimensionalPool.h"

#include "platform/engine/GameObject.h"

GameObject* MultiDimensionalPool::TakeNext() {
  if (pooledObjs.empty()) return nullptr;
  if (nextActive < 0 || nextActive >= static_cast<int32_t>(pooledObjs.size())) nextActive = 0;
  GameObject* copy = pooledObjs[static_cast<size_t>(nextActive)].get();
  nextActive = (nextActive + 1) % static_cast<int32_t>(pooledObjs.size());
  return copy;
}
