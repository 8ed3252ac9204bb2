/*
 * Hands out and takes back the slots behind weak handles, keeping freed ones on a list for reuse.
 */
#include "platform/engine/Handle.h"

namespace {
// Freed slots are reused last-in first.
std::vector<uint32_t>& FreeList() {
  static std::vector<uint32_t> free;
  return free;
}
}  // namespace

HandleTable::Id HandleTable::Acquire(Object* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  return {index, slots[index].generation};
}

void HandleTable::Release(Id id) {
  auto& slots = Slots();
  // A repeated release fails the generation test, so a slot cannot join the free list twice and be
  // given to two objects.
  if (id.slot == 0 || id.slot >= slots.size() || slots[id.slot].generation != id.generation) return;
  slots[id.slot].object = nullptr;
  ++slots[id.slot].generation;
  FreeList().push_back(id.slot);
}

