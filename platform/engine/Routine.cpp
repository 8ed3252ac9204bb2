/*
 * Runs coroutines by noting in each promise what it waits for and resuming it once that wait is
 * over. A co_await picks an await_transform overload, which fills in the wait fields; Step tests
 * them later and resumes the body. Begin gives a fresh routine its first resume. A parent waiting
 * on a nested routine owns that child's frame, and stepping the parent steps the child.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace {
int64_t CurrentFrame() { return World::Current() ? World::Current()->frameIndex() : 0; }
}  // namespace

// Destroying a waiting parent frees its child, whose own promise frees the next one down.
Routine::promise_type::~promise_type() {
  if (child) child.destroy();
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::Frame;
  waitFrame = CurrentFrame();
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Seconds s) {
  wait = WaitKind::GameTime;
  resumeAt = Time::timeExact() + s.seconds;
  waitFrame = CurrentFrame();
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RealSeconds s) {
  wait = WaitKind::RealTime;
  resumeAt = Time::realtimeExact() + s.seconds;
  waitFrame = CurrentFrame();
  return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Until u) {
  // A condition that already holds continues without suspending, unlike the timed waits, which
  // last at least until the next frame.
  if (u.condition && u.condition()) {
    wait = WaitKind::None;
    return {true};
  }
  wait = WaitKind::Condition;
  condition = std::move(u.condition);
  return {false};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& c) {
  // release() empties the awaited Routine, so its destructor does not destroy the frame the
  // awaiter now holds.
  return {this, c.release()};
}

bool Routine::promise_type::ChildAwaiter::await_ready() noexcept {
  if (!child) return true;
  if (Routine::Begin(child)) {  // finished without waiting: carry on at once
    std::exception_ptr error = child.promise().error;
    child.destroy();
    if (error) parent->error = error;  // surfaces when the parent next suspends
    return true;
  }
  parent->wait = WaitKind::Child;
  parent->child = child;
  return false;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace {
void RethrowIfFailed(Routine::Handle h) {
  if (auto error = h.promise().error) {
    h.promise().error = nullptr;
    std::rethrow_exception(error);
  }
}

bool WaitOver(Routine::promise_type& p) {
  switch (p.wait) {
    case Routine::WaitKind::None: return true;
    // A wait begun in this frame never ends in the same frame, even for zero seconds.
    case Routine::WaitKind::Frame: return CurrentFrame() > p.waitFrame;
    // The small tolerance ends the wait even when rounding leaves the clock a hair short of the
    // deadline.
    case Routine::WaitKind::GameTime: return CurrentFrame() > p.waitFrame && Time::timeExact() >= p.resumeAt - 1e-9;
    case Routine::WaitKind::RealTime: return CurrentFrame() > p.waitFrame && Time::realtimeExact() >= p.resumeAt - 1e-9;
    case Routine::WaitKind::Condition: return !p.condition || p.condition();
    case Routine::WaitKind::Child: return false;
  }
  return true;
}
}  // namespace

bool Routine::Begin(Handle h) {
  h.resume();
  RethrowIfFailed(h);
  return h.done();
}

bool Routine::Step(Handle h) {
  auto& p = h.promise();
  if (p.wait == WaitKind::Child) {
    if (!Step(p.child)) return false;
    p.child.destroy();
    p.child = {};
  } else if (!WaitOver(p)) {
    return false;
  }
  // Cleared before resuming, because the body may record its next wait while it runs; clearing
  // afterwards would erase it.
  p.wait = WaitKind::None;
  p.condition = nullptr;
  h.resume();
  RethrowIfFailed(h);
  return h.done();
}
