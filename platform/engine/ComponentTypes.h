#pragma once
// Which concrete component classes are which of the classes the game looks components up by.
// Look-ups by type run many times a frame, and a dynamic_cast walks the class tree comparing
// type names; here each pair (concrete class, class asked for) is worked out once with a
// dynamic_cast and kept as the offset of the asked-for part, so a look-up is one array read.
// One per world, like everything the world owns; a component's class gets its number when it
// is attached.
#include <cstdint>
#include <limits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

class ComponentTypes {
 public:
  // The number of a component's concrete class, given once when it is attached.
  void Number(Component& c);

  // The component as a T, or none: what dynamic_cast<T*> gives, kept per concrete class.
  template <class T>
  T* As(Component* c) {
    if (!c) return nullptr;
    if (c->typeNumber_ < 0) return dynamic_cast<T*>(c);  // never attached: nothing to keep
    const int32_t offset = Offset(Slot<T>(), &CastTo<T>, *c);
    return offset == kNot ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
  template <class T>
  const T* As(const Component* c) {
    return As<T>(const_cast<Component*>(c));
  }

  // A small number for each class asked for, the same in every world.
  template <class T>
  static size_t Slot() {
    static const size_t slot = NextSlot();
    return slot;
  }
  // The slot of T, made ready for Is() before any component has been asked about.
  template <class T>
  size_t Prepare() {
    const size_t slot = Slot<T>();
    if (slot >= targets_.size()) targets_.resize(slot + 1);
    targets_[slot].cast = &CastTo<T>;
    return slot;
  }
  // Whether the class of a prepared slot is part of `c` (for a list kept by slot).
  bool Is(size_t slot, Component& c) { return Offset(slot, nullptr, c) != kNot; }

 private:
  using Cast = void* (*)(Component*);
  static constexpr int32_t kUnknown = std::numeric_limits<int32_t>::min();
  static constexpr int32_t kNot = kUnknown + 1;
  struct Target {
    Cast cast = nullptr;            // the dynamic_cast to this class
    std::vector<int32_t> offsets;   // by class number: kUnknown, kNot or where its part starts
  };

  template <class T>
  static void* CastTo(Component* c) {
    return const_cast<void*>(static_cast<const void*>(dynamic_cast<T*>(c)));
  }
  static size_t NextSlot();
  // `cast` may be none for a slot already asked for with its class. The common case, a pair
  // already worked out, is two array reads here; the rest is out of line.
  int32_t Offset(size_t slot, Cast cast, Component& c) {
    const auto number = static_cast<size_t>(c.typeNumber_);
    if (slot < targets_.size()) {
      const std::vector<int32_t>& offsets = targets_[slot].offsets;
      if (number < offsets.size() && offsets[number] != kUnknown) return offsets[number];
    }
    return WorkOut(slot, cast, c);
  }
  int32_t WorkOut(size_t slot, Cast cast, Component& c);

  std::unordered_map<std::type_index, int> numbers_;  // concrete class -> its number
  std::vector<Target> targets_;                        // by slot
};
