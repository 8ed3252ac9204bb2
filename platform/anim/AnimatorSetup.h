#pragma once
// The shape of an animator, shared by every object that uses it: the bones it moves, its
// states (each a procedural pose over time), the transitions between them and the events
// each state raises at points of its playback. Plain data with defaults; build once, share.
#include <string>
#include <vector>

#include "platform/anim/Pose.h"

struct AnimEvent {
  float normalizedTime = 0.0f;  // 0..1 of the state's length; raised each time it is passed
  std::string name;             // what the animator's event notification carries
};

struct AnimState {
  std::string name;             // "Idle", "Shoot"...
  PoseFunction pose;            // none: the rest pose
  float length = 1.0f;          // seconds of one playback at speed 1
  bool loop = true;             // false: holds its last pose once played
  std::vector<AnimEvent> events;
};

// A state played faster or slower with an integer parameter (a walk with the speed it walks
// at, so the feet keep to the ground): its rate is the parameter times `scale`, kept within
// reason. States without one play at rate 1.
struct AnimRate {
  std::string state;
  std::string parameter;
  float scale = 0.0f;
};

struct AnimCondition {
  enum class Test { Trigger, Equals, NotEquals, Greater, Less };
  Test test = Test::Trigger;
  std::string parameter;        // a trigger or an integer parameter
  int value = 0;                // compared with the integer

  static AnimCondition OnTrigger(std::string name) { return {Test::Trigger, std::move(name), 0}; }
  static AnimCondition IntEquals(std::string name, int v) { return {Test::Equals, std::move(name), v}; }
  static AnimCondition IntNotEquals(std::string name, int v) { return {Test::NotEquals, std::move(name), v}; }
};

struct AnimTransition {
  std::string from;             // a state's name; empty: from any state
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold; none with an exit time: on finishing
  float exitTime = -1.0f;       // normalised time of `from` it waits for; below 0: none
  float fadeSeconds = 0.15f;    // cross-fade from the pose being shown
  bool toSelf = false;          // an any-state transition may restart the state it is in
};

struct AnimatorSetup {
  std::vector<std::string> bones;          // pose index i moves the bone named bones[i]
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions; // tried in order; the first that holds fires
  std::string defaultState;                // empty: the first state
  std::vector<AnimRate> rates;
};
