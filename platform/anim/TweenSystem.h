#pragma once
// Runs tweens: a value moved from where it was to a target over a time, on game time (stands
// still while paused, slows in slow motion) or on real time (menus that must move while the
// game is paused). A tween belongs to a target object and quietly ends when that object is
// destroyed; a new tween of the same property of the same target replaces the running one.
// The world steps every tween before the frame's updates, after the clocks have advanced.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/anim/Easing.h"
#include "platform/engine/Handle.h"
#include "platform/engine/WorldSystem.h"

class Object;
class World;

enum class TweenClock { Game, Real };

struct TweenOptions {
  Ease ease = Ease::OutQuad;               // the tweening library's usual default feel
  TweenClock clock = TweenClock::Game;     // game time unless the tween must run while paused
  std::function<void()> onComplete;        // called once when the target is reached
};

struct TweenHandle {
  uint64_t id = 0;  // 0 is no tween
  explicit operator bool() const { return id != 0; }
};

class TweenSystem : public WorldSystem {
 public:
  // Where a tween reads its start and writes each step. Up to four components: a position, a
  // scale or an opacity all fit.
  struct Request {
    Object* target = nullptr;                      // its life bounds the tween's
    int property = 0;                              // same target and property: replaced
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    float seconds = 0.0f;                          // 0 or less: the target is set at once
    std::function<void(const glm::vec4&)> apply;   // writes a value into the target
  };

  // The world's tween runner; one is added to the world the first time it is asked for, so
  // tests and tools that never set one up still get working tweens.
  static TweenSystem& Of(World& world);

  TweenHandle Start(Request request, TweenOptions options = {});
  void Kill(TweenHandle handle, bool complete = false);  // complete: jump to the end first
  void KillAll(const Object* target);
  bool IsRunning(TweenHandle handle) const;
  int runningCount() const;

  void BeforeFrame(World& world) override;
  // Steps every tween by the given clocks' seconds; BeforeFrame passes this frame's.
  void Step(float gameSeconds, float realSeconds);

 private:
  struct Entry {
    uint64_t id = 0;             // 0 once finished or killed
    Ref<Object> target;          // the tween ends with it
    int property = 0;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    float seconds = 0.0f;        // duration
    float elapsed = 0.0f;        // on its own clock
    TweenOptions options;
    std::function<void(const glm::vec4&)> apply;
  };
  void Finish(Entry& e);
  void Sweep();

  std::vector<Entry> entries_;   // in start order, so a later tween writes last
  uint64_t nextId_ = 1;
  int stepping_ = 0;             // tweens started from a callback join after the loop
};
