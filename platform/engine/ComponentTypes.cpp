/*
 * Fills the two tables behind look-ups by type: class numbers when a component is attached, and
 * cast offsets the first time a pair of classes is asked about.
 */
#include "platform/engine/ComponentTypes.h"

#include <atomic>
#include <typeinfo>

void ComponentTypes::Number(Component& c) {
  const auto [at, added] = numbers_.try_emplace(std::type_index(typeid(c)), static_cast<int>(numbers_.size()));
  c.typeNumber_ = at->second;
}

size_t ComponentTypes::NextSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

int32_t ComponentTypes::WorkOut(size_t slot, Cast cast, Component& c) {
  if (slot >= targets_.size()) targets_.resize(slot + 1);
  Target& target = targets_[slot];
  if (!target.cast) target.cast = cast;
  const auto number = static_cast<size_t>(c.typeNumber_);
  // Grows to cover every class numbered so far, which includes this one, so the index below is in
  // range.
  if (number >= target.offsets.size()) target.offsets.resize(numbers_.size(), kUnknown);
  int32_t& offset = target.offsets[number];
  if (offset == kUnknown) {
    void* part = target.cast(&c);
    offset = part ? static_cast<int32_t>(static_cast<char*>(part) - reinterpret_cast<char*>(&c)) : kNot;
  }
  return offset;
}
