#pragma once
// The upper-body aim solver: after the animator has posed the figure, it turns the spine so the
// body's forward swings toward a target point, by as much as its position weight says (0 leaves
// the animation alone, 1 points straight at the target), never past a comfortable twist.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class Animator;

class AimSolver : public Component {
 public:
  bool solverEnabled = false;        // off: the animation is left as it is
  Ref<GameObject> target;            // the point aimed at
  float positionWeight = 0.0f;       // 0..1, how far toward the target the spine turns
  std::string spineBone = "Torso";   // the bone turned, below this object
  float maxAngle = 70.0f;            // degrees the spine may turn away from the body's forward

  // Bends the spine now; the animator's "posed" notification calls it every frame.
  void Solve();
  float lastAngle() const { return lastAngle_; }  // degrees turned by the last solve

  void OnStarted() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  Ref<Animator> animator_;           // whose pose is bent; none: solved after every frame
  ListenerId posedListener_;         // on the animator's notification
  float lastAngle_ = 0.0f;
};
