#pragma once
// One place where the kit calls the game: a slot that a game component fills when it is
// created and clears when it is destroyed. Calling an empty slot does nothing and gives the
// result type's default, so the kit never has to ask whether anybody listens.
#include <functional>
#include <utility>

template <class Signature>
class KitHook;

template <class Result, class... Args>
class KitHook<Result(Args...)> {
 public:
  using Function = std::function<Result(Args...)>;

  // `owner` is whoever filled it, so a component that was replaced does not clear its successor.
  void Set(const void* owner, Function function) {
    owner_ = owner;
    function_ = std::move(function);
  }
  void Clear(const void* owner) {
    if (owner != owner_) return;
    owner_ = nullptr;
    function_ = nullptr;
  }
  bool connected() const { return static_cast<bool>(function_); }
  const void* owner() const { return owner_; }

  Result operator()(Args... args) const {
    if (!function_) return Result();
    return function_(std::forward<Args>(args)...);
  }

 private:
  Function function_;            // empty until a game component fills it
  const void* owner_ = nullptr;  // the component that filled it
};
