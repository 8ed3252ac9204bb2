/*
 * Two-bone inverse kinematics for the arms, laid over the animated pose. At start it looks up the
 * arm bones by name and subscribes to the animator's posed notification, which then runs Solve;
 * Solve hands an arm that has a grip to Reach. Reach turns the upper arm first and the forearm
 * second, because the forearm's turn depends on where the first has put the elbow.
 */
#include "platform/kit/WeaponGrip.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/BoneRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"

namespace {

// The shortest turn taking direction u to direction v (both unit length).
glm::quat Turn(const glm::vec3& u, const glm::vec3& v) {
  const float d = glm::dot(u, v);
  if (d > 0.99999f) return {1, 0, 0, 0};
  // For opposite vectors the cross product vanishes, so any perpendicular axis serves for the half
  // turn; Y replaces X when u itself lies along X.
  if (d < -0.99999f) {
    glm::vec3 axis = glm::cross(u, glm::vec3(1, 0, 0));
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(u, glm::vec3(0, 1, 0));
    return Portable::AngleAxis(glm::pi<float>(), glm::normalize(axis));
  }
  // Normalising (1 + dot, cross) gives the half-angle quaternion without trigonometry: at 90
  // degrees it is 1 and a unit axis, which scales to 0.707 each, the cosine and sine of 45
  // degrees.
  const glm::vec3 c = glm::cross(u, v);
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// A missing bone gives an empty handle, and Reach then leaves that whole arm as posed.
Ref<GameObject> Bone(Transform& root, const char* name) {
  Transform* t = BoneRig::FindDescendant(root, name);
  return t ? Ref<GameObject>(&t->gameObject()) : Ref<GameObject>();
}

}  // namespace

void WeaponGrip::OnStarted() {
  arms_[0] = {Bone(transform(), "UpperArmLeft"), Bone(transform(), "LowerArmLeft"), Bone(transform(), "HandLeft")};
  arms_[1] = {Bone(transform(), "UpperArmRight"), Bone(transform(), "LowerArmRight"), Bone(transform(), "HandRight")};
  Animator* a = gameObject().GetComponentInChildren<Animator>(true);
  if (!a) return;
  animator_ = a;
  // The listener holds a handle, not a bare pointer, so a call after this component is gone does
  // nothing.
  posedListener_ = a->onPosed.AddListener([self = Ref<WeaponGrip>(this)] {
    if (WeaponGrip* grip = self.get()) grip->Solve();
  });
}

void WeaponGrip::OnDestroyed() {
  if (Animator* a = animator_.get()) a->onPosed.RemoveListener(posedListener_);
}

void WeaponGrip::Solve() {
  // The subscription outlasts disabling, so the check has to be made here.
  if (!isActiveAndEnabled()) return;
  const Animator* a = animator_.get();
  if (a && a->IsInState("Death")) return;
  if (const GameObject* grip = rightGrip.get()) Reach(arms_[1], grip->transform().position(), 1.0f);
  const bool reloading = a && a->IsInState("Reload");
  if (const GameObject* grip = leftGrip.get(); grip && !reloading) Reach(arms_[0], grip->transform().position(), -1.0f);
}

void WeaponGrip::Reach(const Arm& arm, const glm::vec3& target, float side) const {
  GameObject* upper = arm.upper.get();
  GameObject* lower = arm.lower.get();
  GameObject* hand = arm.hand.get();
  if (!upper || !lower || !hand) return;
  Transform& shoulderT = upper->transform();
  Transform& elbowT = lower->transform();
  const glm::vec3 shoulder = shoulderT.position();
  // Bone lengths are measured from the current pose, so a figure of any scale works.
  const float a = glm::distance(shoulder, elbowT.position());
  const float b = glm::distance(elbowT.position(), hand->transform().position());
  const glm::vec3 toTarget = target - shoulder;
  const float reach = glm::length(toTarget);
  if (reach < 1e-4f || a < 1e-4f || b < 1e-4f) return;
  const glm::vec3 dir = toTarget / reach;
  // Keeps the triangle solvable: with bones of 0.30 and 0.25 the distance stays within 0.051 to
  // 0.549, so a grip 0.8 away leaves the arm almost straight towards it.
  const float d = std::clamp(reach, std::fabs(a - b) + 1e-3f, a + b - 1e-3f);
  // The law of cosines gives the angle at the shoulder between the target and the elbow.
  const float cosA = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
  // With a, b and d all 0.3 the cosine is 0.5 and the sine 0.866: the upper arm stands 60 degrees
  // off the line to the target.
  const float sinA = std::sqrt(1.0f - cosA * cosA);
  const Transform& body = transform();
  const glm::vec3 pole = body.right() * (0.45f * side) - body.up() * 0.8f - body.forward() * 0.1f;
  // Removing the part of the pole along the arm's line leaves the sideways direction the elbow
  // moves in; if nothing is left, the body's down is used.
  glm::vec3 bend = pole - dir * glm::dot(pole, dir);
  if (glm::dot(bend, bend) < 1e-8f) bend = -body.up();
  bend = glm::normalize(bend);
  const glm::vec3 elbow = shoulder + a * (cosA * dir + sinA * bend);
  shoulderT.SetRotation(Turn(glm::normalize(elbowT.position() - shoulder), glm::normalize(elbow - shoulder)) * shoulderT.rotation());
  // Read again, since turning the shoulder has carried the elbow and hand along.
  const glm::vec3 elbowNow = elbowT.position();
  const glm::vec3 handNow = hand->transform().position();
  const glm::vec3 wanted = target - elbowNow;
  if (glm::dot(wanted, wanted) < 1e-8f) return;
  elbowT.SetRotation(Turn(glm::normalize(handNow - elbowNow), glm::normalize(wanted)) * elbowT.rotation());
}
