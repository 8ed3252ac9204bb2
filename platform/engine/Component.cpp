/*
 * Gives a component its on/off switch, its named operations and its ties to the world's timers and
 * routines. The operations are held here by name, while timers and routines are handed to the
 * world together with the component they belong to. The world is reached through the owner, so
 * those calls need one.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!created_ || destroying_) return;
  if (enabled && owner_->activeInHierarchy() && !live_) {
    // Set before the hook runs, so a SetEnabled(false) inside OnEnabled finds the component live
    // and is answered with OnDisabled.
    live_ = true;
    OnEnabled();
  } else if (!enabled && live_) {
    live_ = false;
    OnDisabled();
  }
}

void Component::RegisterOperation(const std::string& name, std::function<void()> operation) {
  operations_[name] = std::move(operation);
}

void Component::CallOperation(const std::string& operation) {
  const auto it = operations_.find(operation);
  if (it == operations_.end()) {
    Log::Error("no operation \"" + operation + "\" on " + owner_->name);
    return;
  }
  auto copy = it->second;  // the operation may register or replace operations
  copy();
}

void Component::Invoke(const std::string& operation, float delay) { world().AddTimer(*this, operation, delay, 0); }

void Component::InvokeRepeating(const std::string& operation, float delay, float interval) {
  // Invoke passes 0 for a timer that runs once, so a repeating one gets a tiny positive interval
  // instead.
  world().AddTimer(*this, operation, delay, interval > 0 ? interval : 0.0001f);
}

void Component::CancelInvoke() { world().CancelTimers(*this, nullptr); }
void Component::CancelInvoke(const std::string& operation) { world().CancelTimers(*this, &operation); }
bool Component::IsInvoking() const { return world().HasTimer(*this, nullptr); }
bool Component::IsInvoking(const std::string& operation) const { return world().HasTimer(*this, &operation); }

RoutineHandle Component::StartRoutine(Routine routine) { return world().AddRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { world().StopRoutine(*this, handle); }
void Component::StopAllRoutines() { world().StopRoutinesOf(*this); }
