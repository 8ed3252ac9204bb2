#pragma once
// Weak handles: a slot index and a generation. When the object behind a slot is destroyed the
// slot's generation moves on and every handle to it reads empty, so nobody keeps a dangling
// pointer to something the world removed.
#include <cstdint>
#include <vector>

class Object;

class HandleTable {
 public:
  struct Id {
    uint32_t slot = 0;        // 0 is never used, so a default Id is empty
    uint32_t generation = 0;
  };
  static Id Acquire(Object* object);
  static void Release(Id id);
  // Inline: every Ref read asks, hundreds of times a frame.
  static Object* Resolve(Id id) {
    const std::vector<Slot>& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
    const Slot& s = slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;  // null while free
    uint32_t generation = 1;   // moves on each release
  };
  // Slot 0 stays unused so that a zero Id is always empty. Made on first use, so an object
  // made while the program's statics are still being set up finds it.
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
  }
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target);  // NOLINT: taking a pointer as a handle is the point
  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { id_ = {}; }

 private:
  HandleTable::Id id_;  // where the target lives, and which of its lives
};
