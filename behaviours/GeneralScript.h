#pragma once
// A general notifier for scenes: it raises one notification a while after it is enabled,
// another a while after it is disabled, and, when asked, a looped sequence of quick raises
// (a double blink, a two-tone beep) that repeats after a pause for as long as it runs.
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Routine.h"

class GeneralScript : public Component {
 public:
  GeneralScript();

  float onEnableWait = 0.0f;             // seconds of game time from enabling to onEnableEvents
  SceneNotification<> onEnableEvents;    // raised once per enabling
  float onDisableWait = 0.0f;            // seconds of game time from disabling to onDisableEvents
  SceneNotification<> onDisableEvents;   // raised once per disabling
  bool executeLoopedSequence = false;    // run the looped sequence while enabled
  float sequenceWait = 0.2f;             // seconds between raises within one round
  int sequenceCycle = 1;                 // raises per round, less one
  int sequenceStartDelay = 3;            // seconds of pause after each round
  SceneNotification<> sequenceEvents;    // raised by the looped sequence

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void EnableStep();
  void DisableStep();
  Routine LoopedSequence();

  RoutineHandle sequence_;  // the running looped sequence, so enabling again does not start a second
};
