/*
 * Turns the spine bone by part of the angle between the body's forward and the direction from
 * spine to target. With an animator, the turn runs from its posed notification, since a new pose
 * would overwrite an earlier one; otherwise it runs after each frame.
 */
#include "platform/packages/AimSolver.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/BoneRig.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"

void AimSolver::OnStarted() {
  Animator* a = gameObject().GetComponentInChildren<Animator>(true);
  if (!a) return;
  animator_ = a;
  posedListener_ = a->onPosed.AddListener([self = Ref<AimSolver>(this)] {
    if (AimSolver* solver = self.get()) solver->Solve();
  });
}

void AimSolver::OnAfterFrame() {
  // With an animator the bend waits for its pose; without one nothing overwrites the spine.
  if (!animator_) Solve();
}

void AimSolver::OnDestroyed() {
  if (Animator* a = animator_.get()) a->onPosed.RemoveListener(posedListener_);
}

void AimSolver::Solve() {
  lastAngle_ = 0.0f;
  const GameObject* aim = target.get();
  const float weight = std::clamp(positionWeight, 0.0f, 1.0f);
  if (!solverEnabled || !aim || weight <= 0.0f || !isActiveAndEnabled()) return;
  Transform* spine = BoneRig::FindDescendant(transform(), spineBone);
  if (!spine) return;
  const glm::vec3 to = aim->transform().position() - spine->position();
  // A target sitting on the spine gives no direction to normalise.
  if (glm::dot(to, to) < 1e-6f) return;
  const glm::vec3 from = transform().forward();
  const glm::vec3 wanted = glm::normalize(to);
  const float angle = glm::degrees(Portable::Acos(std::clamp(glm::dot(from, wanted), -1.0f, 1.0f)));
  if (angle < 1e-3f) return;
  glm::vec3 axis = glm::cross(from, wanted);
  // With the target straight behind, the cross product vanishes, so the body's up axis is used.
  if (glm::dot(axis, axis) < 1e-8f) axis = transform().up();
  // The limit applies before the weight: 90 degrees off with a limit of 70 and weight 0.5 turns
  // 35.
  const float turn = std::min(angle, maxAngle) * weight;
  spine->SetRotation(Portable::AngleAxis(glm::radians(turn), glm::normalize(axis)) * spine->rotation());
  lastAngle_ = turn;
}
