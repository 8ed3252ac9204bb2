#pragma once
// The base of everything the world keeps alive: game objects and components. It owns the slot
// that weak handles point at.
#include "platform/engine/Handle.h"

class Object {
 public:
  Object() : id_(HandleTable::Acquire(this)) {}
  virtual ~Object() { HandleTable::Release(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  HandleTable::Id handleId() const { return id_; }

 private:
  HandleTable::Id id_;  // this object's slot in the handle table
};

template <class T>
Ref<T>::Ref(T* target) : id_(target ? static_cast<const Object*>(target)->handleId() : HandleTable::Id{}) {}

template <class T>
T* Ref<T>::get() const {
  return static_cast<T*>(HandleTable::Resolve(id_));
}
