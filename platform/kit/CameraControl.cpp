/*
 * Places the camera each frame from the player's stance, look angle, recoil and animation. The
 * parent pivot takes eye height, lean and rotation, while the camera itself takes only an offset
 * inside it, so bob and the third-person distance turn with the view. OnStarted finds the player's
 * components and OnFrame combines them, using defaults for a missing walker or look controller.
 */
#include "platform/kit/CameraControl.h"

#include <glm/gtc/constants.hpp>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Time.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/LookController.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/Walker.h"

// References already set are kept. The player must be found first, since the others are looked up
// on it.
void CameraControl::OnStarted() {
  if (!playerObj) {
    if (Walker* w = gameObject().GetComponentInParent<Walker>()) playerObj = &w->gameObject();
  }
  GameObject* player = playerObj.get();
  if (!player) return;
  if (!look) look = player->GetComponent<LookController>();
  if (!walker) walker = player->GetComponent<Walker>();
  if (!input) input = player->GetComponent<InputReader>();
}

void CameraControl::ToggleView() {
  thirdPerson = !thirdPerson;
  // Changing the view cancels what the hands were doing, as any scripted camera move does.
  if (GameObject* p = playerObj.get())
    if (auto* controller = p->GetComponent<PlayerController>()) controller->CancelActions();
}

void CameraControl::AddRecoil(float up, float right) { recoil_ += glm::vec2(up, right); }

void CameraControl::OnFrame() {
  const float dt = Time::deltaTime();
  // Exponential decay makes recovery independent of frame rate: two frames of 0.01 s shrink the
  // recoil as much as one of 0.02 s.
  recoil_ *= Portable::Exp(-recoilRecovery * dt);
  if (const InputReader* in = input.get()) {
    rotating = in->lookDragging;
    if (in->toggleCameraPress) ToggleView();
  }
  Transform* pivot = transform().parent();
  if (!pivot) return;
  const Walker* w = walker.get();
  const LookController* l = look.get();
  // A lean moves the eyes sideways and tips the view the same way.
  const float lean = w ? w->lean : 0.0f;
  pivot->SetLocalPosition({w ? lean * w->leanDistance : 0.0f, w ? w->eyeHeight : 1.6f, 0});
  const float pitch = (l ? l->verticalAngle : 0.0f) + recoil_.x + animationAngles.x;
  const float yaw = -recoil_.y + animationAngles.y;
  const float roll = animationAngles.z - (w ? lean * w->leanAngle : 0.0f);
  // Read from the right: roll first, then pitch, then yaw.
  pivot->SetLocalRotation(Portable::AngleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                          Portable::AngleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
                          Portable::AngleAxis(glm::radians(roll), glm::vec3(0, 0, 1)));
  glm::vec3 offset = animationPosition + BobOffset();
  if (thirdPerson) offset += thirdPersonOffset;
  transform().SetLocalPosition(offset);
}

glm::vec3 CameraControl::BobOffset() {
  const Walker* w = walker.get();
  // In the air the bob is zero but its phase is kept, so it resumes there on landing.
  if (!w || !w->grounded) return {0, 0, 0};
  const float speed = glm::length(w->horizontalVelocity());
  bobPhase_ = std::fmod(bobPhase_ + speed * bobFrequency * Time::deltaTime(), glm::two_pi<float>());
  // Bob grows with speed up to double: at a walk speed of 4, moving at 6 gives 1.5 and at 10 gives
  // 2. The 0.1 floor avoids dividing by zero.
  const float share = std::min(speed / std::max(w->walkSpeed, 0.1f), 2.0f);
  return {Portable::Sin(bobPhase_) * bobAmount * 0.5f * share, std::abs(Portable::Cos(bobPhase_)) * bobAmount * share, 0};
}
