#pragma once
// Plays an animator setup on an object: integer parameters and triggers choose transitions
// between states of procedural poses, with cross-fades. A trigger stays set until a transition
// that asks for it fires, and is consumed by that one transition (a trigger asking for the
// state already playing is consumed without a restart). Events placed in a state are
// raised as its playback passes them. It runs on game time after the frame's updates, then
// tells listeners the pose is written (an aim solver bends the spine after that).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorSetup.h"
#include "platform/anim/BoneRig.h"
#include "platform/anim/Pose.h"
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"

class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorSetup> setup = nullptr);

  void SetSetup(std::shared_ptr<const AnimatorSetup> setup);  // rebinds and restarts
  const AnimatorSetup* setup() const { return setup_.get(); }

  float speed = 1.0f;                                // playback rate; 0 freezes the pose
  SceneNotification<const std::string&> onEvent;     // a state's event was passed
  SceneNotification<> onPosed;                       // the bones were just written

  // Parameters. Names never used by a transition are kept too, so reading back works.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;       // 0 when never set
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // The state playing (the target of a cross-fade in progress).
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const { return currentStateName() == name; }
  float normalizedTime() const;                      // grows past 1 as a loop repeats
  bool inTransition() const { return fadeSeconds_ > 0.0f && fadeElapsed_ < fadeSeconds_; }
  // Jumps to a state (with a cross-fade when fadeSeconds > 0). False if the setup has none.
  bool Play(std::string_view state, float fadeSeconds = 0.0f);

  // One step of `seconds` game time (before speed). The frame loop calls it; tests may too.
  void Advance(float seconds);

  void OnCreated() override;
  void OnAfterFrame() override;

 private:
  struct IntParameter {
    std::string name;
    int value = 0;
  };
  struct Trigger {
    std::string name;
    bool set = false;
  };
  void Bind();
  int FindState(std::string_view name) const;
  void Enter(int state, float fadeSeconds);
  void RaiseEvents(float before, float after);
  float Rate() const;
  bool TryTransitions();
  bool Holds(const AnimCondition& c) const;
  void Consume(const AnimTransition& t);
  void Evaluate();
  Trigger* FindTrigger(std::string_view name);
  const Trigger* FindTrigger(std::string_view name) const;

  std::shared_ptr<const AnimatorSetup> setup_;  // shared with every user of the setup
  BoneRig rig_;                                 // the bones named by the setup
  Pose target_;                                 // the current state's pose this frame
  Pose from_;                                   // what was shown when a cross-fade began
  Pose shown_;                                  // what the bones get
  std::vector<IntParameter> ints_;
  std::vector<Trigger> triggers_;
  int state_ = -1;                              // index into setup_->states
  float stateSeconds_ = 0.0f;                   // time in the current state, at speed
  float fadeSeconds_ = 0.0f;                    // length of the cross-fade in progress
  float fadeElapsed_ = 0.0f;
  bool eventsAtStartPending_ = false;           // events at time 0 wait for the first step
};
