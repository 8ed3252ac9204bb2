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
  static Object* Resolve(Id id);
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
