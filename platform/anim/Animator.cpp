/*
 * Runs a state machine over procedural poses and writes the result to bones. Each step moves the
 * current state's clock, raises the events it crossed, takes at most one transition, then
 * evaluates the pose, mixing it with a snapshot of what was last shown while a cross-fade runs.
 * Enter is the one way into a state, whether from Bind, Play or a transition. Steps do nothing
 * until Bind, run on creation, has found a setup with states.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {
const std::string kNoState;
}

Animator::Animator(std::shared_ptr<const AnimatorSetup> setup) : setup_(std::move(setup)) {}

// Before creation the setup is only stored and OnCreated binds it. Integers and triggers already
// set survive a swap.
void Animator::SetSetup(std::shared_ptr<const AnimatorSetup> setup) {
  setup_ = std::move(setup);
  if (created()) Bind();
}

void Animator::OnCreated() { Bind(); }

void Animator::Bind() {
  state_ = -1;
  if (!setup_) return;
  const int bones = static_cast<int>(setup_->bones.size());
  rig_.Bind(gameObject(), setup_->bones);
  target_.Resize(bones);
  from_.Resize(bones);
  shown_.Resize(bones);
  if (setup_->states.empty()) return;
  const int first = setup_->defaultState.empty() ? 0 : FindState(setup_->defaultState);
  if (first < 0) Log::Error("Animator on " + gameObject().name + ": no default state " + setup_->defaultState);
  Enter(first < 0 ? 0 : first, 0.0f);
}

int Animator::FindState(std::string_view name) const {
  if (!setup_) return -1;
  for (size_t i = 0; i < setup_->states.size(); ++i)
    if (setup_->states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::SetInteger(std::string_view name, int value) {
  for (IntParameter& p : ints_)
    if (p.name == name) {
      p.value = value;
      return;
    }
  ints_.push_back({std::string(name), value});
}

int Animator::GetInteger(std::string_view name) const {
  for (const IntParameter& p : ints_)
    if (p.name == name) return p.value;
  return 0;
}

Animator::Trigger* Animator::FindTrigger(std::string_view name) {
  for (Trigger& t : triggers_)
    if (t.name == name) return &t;
  return nullptr;
}

const Animator::Trigger* Animator::FindTrigger(std::string_view name) const {
  return const_cast<Animator*>(this)->FindTrigger(name);
}

void Animator::SetTrigger(std::string_view name) {
  if (Trigger* t = FindTrigger(name)) {
    t->set = true;
    return;
  }
  triggers_.push_back({std::string(name), true});
}

void Animator::ResetTrigger(std::string_view name) {
  if (Trigger* t = FindTrigger(name)) t->set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Trigger* t = FindTrigger(name);
  return t && t->set;
}

const std::string& Animator::currentStateName() const {
  if (!setup_ || state_ < 0) return kNoState;
  return setup_->states[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  if (!setup_ || state_ < 0) return 0.0f;
  const float length = setup_->states[static_cast<size_t>(state_)].length;
  // A state of zero length counts as finished at once, which also avoids dividing by zero.
  return length > 0.0f ? stateSeconds_ / length : 1.0f;
}

bool Animator::Play(std::string_view state, float fadeSeconds) {
  const int index = FindState(state);
  if (index < 0) return false;
  Enter(index, fadeSeconds);
  return true;
}

void Animator::Enter(int state, float fadeSeconds) {
  if (state_ >= 0 && fadeSeconds > 0.0f) {
    from_ = shown_;  // fade from exactly what is on screen, even mid-fade
    fadeSeconds_ = fadeSeconds;
  } else {
    fadeSeconds_ = 0.0f;
  }
  fadeElapsed_ = 0.0f;
  state_ = state;
  stateSeconds_ = 0.0f;
  eventsAtStartPending_ = true;
}

void Animator::OnAfterFrame() { Advance(Time::deltaTime()); }

void Animator::Advance(float seconds) {
  if (!setup_ || state_ < 0) return;
  const float step = seconds * speed * Rate();
  // The first step in a state starts just below 0, because RaiseEvents excludes its lower bound
  // and would otherwise miss an event placed at time 0.
  const float before = eventsAtStartPending_ ? -1e-6f : normalizedTime();
  // Cleared before events go out: a listener may call Play, and the flag Enter then sets has to
  // last until the next step.
  eventsAtStartPending_ = false;
  stateSeconds_ += step;
  // The fade follows speed but not Rate, so a slowly walking state does not stretch its
  // cross-fade.
  fadeElapsed_ += seconds * speed;
  RaiseEvents(before, normalizedTime());
  // One transition per step, so a chain of states cannot be skipped through in a frame.
  TryTransitions();
  Evaluate();
  rig_.Apply(shown_);
  onPosed.Raise();
}

float Animator::Rate() const {
  const std::string& playing = currentStateName();
  // With scale 0.5, a parameter of 3 plays at 1.5; a parameter of 0 still plays at 0.4, so the
  // state never stops on its own.
  for (const AnimRate& r : setup_->rates)
    if (r.state == playing) return std::clamp(static_cast<float>(GetInteger(r.parameter)) * r.scale, 0.4f, 2.5f);
  return 1.0f;
}

// Raises events in the interval after `before` up to and including `after`, so neighbouring steps
// neither repeat nor drop one. A loop going from 0.9 to 1.2 checks passes 0 and 1, and an event at
// 0.1 fires once, at 1.1. A step that does not move forward raises nothing.
void Animator::RaiseEvents(float before, float after) {
  if (after <= before) return;
  const AnimState& s = setup_->states[static_cast<size_t>(state_)];
  if (s.events.empty()) return;
  const int firstLoop = s.loop ? static_cast<int>(std::floor(std::max(before, 0.0f))) : 0;
  const int lastLoop = s.loop ? static_cast<int>(std::floor(after)) : 0;
  const int playing = state_;
  for (int loop = firstLoop; loop <= lastLoop; ++loop)
    for (const AnimEvent& e : s.events) {
      const float at = static_cast<float>(loop) + e.normalizedTime;
      if (at > before && at <= after) onEvent.Raise(e.name);
      if (state_ != playing) return;  // a listener moved the animator on
    }
}

bool Animator::Holds(const AnimCondition& c) const {
  if (c.test == AnimCondition::Test::Trigger) return IsTriggerSet(c.parameter);
  const int v = GetInteger(c.parameter);
  switch (c.test) {
    case AnimCondition::Test::Equals: return v == c.value;
    case AnimCondition::Test::NotEquals: return v != c.value;
    case AnimCondition::Test::Greater: return v > c.value;
    case AnimCondition::Test::Less: return v < c.value;
    default: return false;
  }
}

void Animator::Consume(const AnimTransition& t) {
  for (const AnimCondition& c : t.conditions)
    if (c.test == AnimCondition::Test::Trigger) ResetTrigger(c.parameter);
}

bool Animator::TryTransitions() {
  const std::string& current = currentStateName();
  for (const AnimTransition& t : setup_->transitions) {
    const bool fromAny = t.from.empty();
    if (!fromAny && t.from != current) continue;
    // Looping time keeps growing, so an exit time of 0.9 still holds at 1.3 and the transition can
    // fire in any later pass.
    if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) continue;
    if (t.conditions.empty() && t.exitTime < 0.0f) continue;  // would fire every frame
    bool all = true;
    for (const AnimCondition& c : t.conditions) all = all && Holds(c);
    if (!all) continue;
    if (fromAny && t.to == current && !t.toSelf) {
      // Asking for the state already playing is answered by being in it: the trigger is
      // used up here instead of lingering and pulling the animator back later.
      Consume(t);
      continue;
    }
    const int next = FindState(t.to);
    // An unknown target is skipped before Consume, leaving its triggers set for later transitions.
    if (next < 0) continue;
    Consume(t);
    Enter(next, t.fadeSeconds);
    return true;
  }
  return false;
}

void Animator::Evaluate() {
  const AnimState& s = setup_->states[static_cast<size_t>(state_)];
  target_.Reset();
  if (s.pose) {
    float n = normalizedTime();
    n = s.loop ? n - std::floor(n) : std::min(n, 1.0f);
    // 3.5 seconds into a 2 second loop is 1.75, so n is 0.75 and the pose is asked for 1.5
    // seconds. Without looping both values stop at the end.
    const float seconds = s.loop ? n * s.length : std::min(stateSeconds_, s.length);
    s.pose(seconds, n, target_);
  }
  if (inTransition()) {
    // inTransition guarantees a positive fade length here. Right after a transition the weight is
    // 0, so the new state's first frame repeats the old picture without a jump.
    Pose::Blend(from_, target_, fadeElapsed_ / fadeSeconds_, shown_);
  } else {
    shown_ = target_;
  }
}
