#pragma once
// One place where the kit calls the game: a slot that a game component fills when it is
// created and clears when it is destroyed. Calling an empty slot does nothing and gives the
// result type's default, so the kit never has to ask whether anybody listens.
#include <functional>
#include <utility>
#include <vector>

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

// The slots one component filled, emptied together: fill each through it and call `Clear` once
// when the component goes, so no slot is left pointing at a destroyed component because its
// clearing line was forgotten.
class KitHookScope {
 public:
  explicit KitHookScope(const void* owner) : owner_(owner) {}
  KitHookScope(const KitHookScope&) = delete;
  KitHookScope& operator=(const KitHookScope&) = delete;

  template <class Signature, class Function>
  void Fill(KitHook<Signature>& hook, Function&& function) {
    hook.Set(owner_, std::forward<Function>(function));
    clears_.push_back([&hook, owner = owner_] { hook.Clear(owner); });
  }
  // Empties every slot this scope filled that still holds what it put there.
  void Clear() {
    for (auto& clear : clears_) clear();
    clears_.clear();
  }

 private:
  const void* owner_;
  std::vector<std::function<void()>> clears_;
};
