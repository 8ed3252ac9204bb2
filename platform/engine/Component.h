#pragma once
// A piece of behaviour on a game object. The world calls, in this order over a component's
// life: OnCreated (once, when its object is first active), OnEnabled, OnStarted (once, before
// its first frame), OnFrame / OnFixedStep / OnAfterFrame while enabled and active, OnDisabled,
// and OnDestroyed (once, only if it was created). Timers and routines belong to a component.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy: it gets frame calls.
  bool isActiveAndEnabled() const { return live_; }
  bool created() const { return created_; }
  bool destroying() const { return destroying_; }

  // Timers: call a registered operation by name after `delay` seconds of game time.
  void Invoke(const std::string& operation, float delay);
  void InvokeRepeating(const std::string& operation, float delay, float interval);
  void CancelInvoke();                               // all of this component's timers
  void CancelInvoke(const std::string& operation);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& operation) const;

  // Routines: run at once up to the first wait, then resumed by the world each frame.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Called by timers and by scene bindings that name an operation. Unknown names log an error.
  void CallOperation(const std::string& operation);
  bool HasOperation(const std::string& operation) const { return operations_.count(operation) != 0; }

  // Lifecycle calls, overridden by the game's components. Most components override none of the
  // three calls made every frame; reaching one of those here tells the world this component
  // does not need it, and the world stops making it.
  enum FrameCall : uint8_t { kFixedStepCall = 1, kFrameCall = 2, kAfterFrameCall = 4 };
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnStarted() {}
  virtual void OnFrame() { unneededCalls_ |= kFrameCall; }
  virtual void OnFixedStep() { unneededCalls_ |= kFixedStepCall; }
  virtual void OnAfterFrame() { unneededCalls_ |= kAfterFrameCall; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEntered(Collider& /*other*/) {}

 protected:
  // Makes an operation callable by name (timers, scene bindings).
  void RegisterOperation(const std::string& name, std::function<void()> operation);

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentTypes;
  GameObject* owner_ = nullptr;  // set before any lifecycle call
  int typeNumber_ = -1;          // its concrete class's number in the world's ComponentTypes
  uint8_t unneededCalls_ = 0;    // FrameCall bits: frame calls it turned out not to override
  bool enabled_ = true;          // the component's own switch
  bool created_ = false;         // OnCreated has run
  bool live_ = false;            // OnEnabled has run without a matching OnDisabled
  bool started_ = false;         // OnStarted has run
  bool destroying_ = false;      // marked for destruction at the end of the frame
  std::unordered_map<std::string, std::function<void()>> operations_;  // callable by name
};
