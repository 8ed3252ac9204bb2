/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destruction removes
 * it, and changed values are reported while it is in one. Ignored pairs are recorded on both
 * colliders, so either side can answer and both must be updated together.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

Collider::~Collider() {
  // Normally OnDisabled has already left the world; this covers a collider freed while live.
  if (physics_) physics_->Remove(*this);
  for (const Ref<Collider>& other : ignored_)
    if (other) other->Forget(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::IgnoreCollision(Collider& other, bool ignore) {
  if (&other == this) return;
  // Dropping both records first keeps a repeated call from storing duplicates, and is all that
  // un-ignoring needs.
  Forget(other);
  other.Forget(*this);
  if (ignore) {
    ignored_.emplace_back(&other);
    other.ignored_.emplace_back(this);
  }
  if (physics_) physics_->IgnoresChanged();
  // A world shared by both colliders is told only once.
  if (other.physics_ && other.physics_ != physics_) other.physics_->IgnoresChanged();
}

bool Collider::IsIgnoring(const Collider& other) const {
  return std::any_of(ignored_.begin(), ignored_.end(), [&](const Ref<Collider>& r) { return r.get() == &other; });
}

void Collider::Forget(const Collider& other) {
  // Also sweeps out references whose collider no longer exists.
  std::erase_if(ignored_, [&](const Ref<Collider>& r) { return !r || r.get() == &other; });
}

void Collider::ShapeChanged() {
  // Outside a world the new value is just stored.
  if (physics_) physics_->Changed(*this);
}

void Collider::OnEnabled() {
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) {
    Log::Error("Collider on '" + gameObject().name + "' found no PhysicsWorld; the app adds one before loading scenes");
    return;
  }
  physics->Add(*this);
}

void Collider::OnDisabled() {
  if (physics_) physics_->Remove(*this);
}
