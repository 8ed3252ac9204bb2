#pragma once
// Routines are coroutines owned by a component. They wait for the next frame, for seconds of
// game time (stretched by the time scale), for seconds of real time, for a condition, or for a
// nested routine, and the world resumes them once per frame after the per-frame updates.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Coroutine.h"

struct NextFrame {};
struct Seconds { double seconds; };       // game time
struct RealSeconds { double seconds; };   // real time
struct Until { std::function<bool()> condition; };

class Routine {
 public:
  enum class WaitKind { None, Frame, GameTime, RealTime, Condition, Child };

  struct promise_type {
    WaitKind wait = WaitKind::None;         // what this routine is waiting for
    double resumeAt = 0;                    // game or real time at which a timed wait ends
    int64_t waitFrame = 0;                  // frame in which a next-frame wait began
    std::function<bool()> condition;        // for Until
    coro::coroutine_handle<promise_type> child;  // a nested routine being awaited (owned)
    std::exception_ptr error;               // escaped from the body; rethrown by the scheduler

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct Awaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(coro::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(Seconds s);
    Awaiter await_transform(RealSeconds s);
    Awaiter await_transform(Until u);

    // Awaiting a nested routine runs it at once up to its first wait; the parent continues
    // in the same frame in which the child finishes.
    struct ChildAwaiter {
      promise_type* parent;
      coro::coroutine_handle<promise_type> child;
      bool await_ready() noexcept;
      void await_suspend(coro::coroutine_handle<>) noexcept {}
      void await_resume() noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);
    ~promise_type();
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Advances a suspended routine if its wait is over. Returns true once the routine has ended.
  // Rethrows what escaped the routine body.
  static bool Step(Handle h);
  // Runs a fresh routine up to its first wait. Returns true if it already ended.
  static bool Begin(Handle h);

 private:
  Handle handle_;  // owned until handed to the scheduler
};

// What a component keeps to stop one of its routines later. Empty by default.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};
