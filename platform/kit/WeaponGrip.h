#pragma once
// Keeps a figure's hands on the weapon it holds: once the body is posed (and the aim solver has
// turned it), each arm bends so its hand reaches its grip on the weapon, the right at the
// pistol grip and the left under the fore-end. The elbow bends toward a point below and
// outside the shoulder, as elbows do; the left hand lets go while the pose reloads.
#include <array>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class Animator;
class Transform;

class WeaponGrip : public Component {
 public:
  Ref<GameObject> rightGrip;   // where the right hand holds the weapon; none: that arm is free
  Ref<GameObject> leftGrip;    // where the left hand holds it

  // Bends both arms now; the animator's "posed" notification calls it every frame.
  void Solve();

  void OnStarted() override;
  void OnDestroyed() override;

 private:
  struct Arm {
    Ref<GameObject> upper, lower, hand;
  };
  void Reach(const Arm& arm, const glm::vec3& target, float side) const;

  std::array<Arm, 2> arms_;    // left, right
  Ref<Animator> animator_;     // whose pose is bent
  ListenerId posedListener_;
};
