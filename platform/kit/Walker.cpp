/*
 * Turns input into posture and speed, and steers a dynamic body with it. OnFrame reads the input
 * into flags such as crouched and sprintActive, then eases the eye height and the lean and counts
 * footsteps. OnFixedStep finds the ground and moves the horizontal velocity towards the speed
 * those flags allow. The two meet in shared state: a jump press waits in jumpQueued_ for the next
 * step, and the grounded flag set by the step decides in the frame whether a sprint or a footstep
 * is allowed. Until EnablePhysics makes the body dynamic, the step moves nothing.
 */
#include "platform/kit/Walker.h"

#include "platform/audio/Audio.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/PlayerController.h"
#include "platform/physics/Physics.h"

namespace {

// The ground is whatever is not the player itself nor the weapon in its hands.
constexpr uint32_t kGroundMask = PhysicsLayers::kDefaultQueryMask & ~PhysicsLayers::Bit(PhysicsLayers::kPlayer) &
                                 ~PhysicsLayers::Bit(PhysicsLayers::kPlayerSecondCollider) &
                                 ~PhysicsLayers::Bit(PhysicsLayers::kFirstPersonWeapon);

// Small stick movements count as none: 0.05 gives 0, -0.4 gives -1.
int Sign(float v) { return v > 0.1f ? 1 : v < -0.1f ? -1 : 0; }

}  // namespace

PhysicsBody* Walker::body() const { return gameObject().GetComponent<PhysicsBody>(); }
CapsuleCollider* Walker::capsule() const { return gameObject().GetComponent<CapsuleCollider>(); }

SphereCollider* Walker::leanCollider() const {
  GameObject* lean = leanObject.get();
  return lean ? lean->GetComponent<SphereCollider>() : nullptr;
}

void Walker::EnablePhysics() {
  if (PhysicsBody* b = body()) {
    b->SetKinematic(false);
    b->SetUseGravity(true);
  }
  if (CapsuleCollider* c = capsule()) c->SetEnabled(true);
  if (SphereCollider* s = leanCollider()) s->SetEnabled(true);
}

void Walker::DisablePhysics() {
  if (PhysicsBody* b = body()) {
    // Clears the speed so that the body does not take it along into the next EnablePhysics.
    b->SetVelocity({0, 0, 0});
    b->SetKinematic(true);
    b->SetUseGravity(false);
  }
  if (CapsuleCollider* c = capsule()) c->SetEnabled(false);
  if (SphereCollider* s = leanCollider()) s->SetEnabled(false);
}

bool Walker::physicsActive() const {
  const PhysicsBody* b = body();
  return b && !b->isKinematic() && b->isActiveAndEnabled();
}

// Holds only until ReadPosture next works out both flags from the input, so a caller has to repeat
// it for as long as the sprint must stay off.
void Walker::CancelSprint() {
  sprintActive = false;
  canRun = false;
}

// Leaves out the vertical part, so falling adds nothing to the footstep distance. A missing or
// kinematic body counts as standing still.
glm::vec3 Walker::horizontalVelocity() const {
  const PhysicsBody* b = body();
  if (!b || b->isKinematic()) return {0, 0, 0};
  const glm::vec3 v = b->velocity();
  return {v.x, 0, v.z};
}

void Walker::OnStarted() {
  if (!input) input = gameObject().GetComponent<InputReader>();
  if (!player) player = gameObject().GetComponent<PlayerController>();
  if (const AudioSystem* audio = world().system<AudioSystem>()) footstep_ = audio->bank().Get("footstep");
  audio_ = gameObject().GetComponent<AudioSource>();
  // Starts at the posture's own height, so the view does not glide into place at the beginning.
  eyeHeight = WantedEyeHeight();
  strideLeft_ = footstepStride;
  // Taken before the first Lean moves the object, since each lean is measured from this place.
  if (GameObject* l = leanObject.get()) leanRest_ = l->transform().localPosition();
}

void Walker::OnFrame() {
  ReadPosture();
  // The share of the remaining way covered this frame, about 15 percent at 60 frames a second. It
  // stays below 1, so a long frame cannot overshoot, and the speed of the easing does not depend
  // on the frame rate.
  const float ease = 1.0f - Portable::Exp(-10.0f * Time::deltaTime());
  eyeHeight += (WantedEyeHeight() - eyeHeight) * ease;
  Lean();
  Footsteps();
}

void Walker::Lean() {
  const InputReader* in = input.get();
  // Nobody leans out mid-sprint or flat on the ground.
  const float wanted = in && !sprintActive && !prone ? static_cast<float>(in->leanHold) : 0.0f;
  lean += (wanted - lean) * (1.0f - Portable::Exp(-10.0f * Time::deltaTime()));
  // What enemies aim at moves out with the head, so leaning past cover shows them a target.
  if (GameObject* l = leanObject.get()) l->transform().SetLocalPosition(leanRest_ + glm::vec3(lean * leanDistance, 0.0f, 0.0f));
}

void Walker::ReadPosture() {
  const InputReader* in = input.get();
  const PlayerController* p = player.get();
  // Without a PlayerController the player counts as alive.
  const bool alive = !p || !p->dead();
  if (!in || !alive) {
    inputX = inputY = 0;
    canRun = sprintActive = moving = false;
    return;
  }
  inputX = Sign(in->move.x);
  inputY = Sign(in->move.y);
  if (in->crouchPress) {
    crouched = !crouched;
    prone = false;
    ApplyPosture();
  }
  // With crouch and prone pressed in one frame the player ends up prone, because the crouch block
  // has just cleared that flag.
  if (in->pronePress) {
    prone = !prone;
    crouched = false;
    ApplyPosture();
  }
  if (in->jumpPress) {
    // Jumping out of a crouch or prone first stands the player up.
    if (crouched || prone) {
      crouched = prone = false;
      ApplyPosture();
    } else {
      // Kept for OnFixedStep, as a frame may pass without a physics step and the press lasts only
      // this frame.
      jumpQueued_ = true;
    }
  }
  const bool zoomed = p && p->zoomed;
  canRun = in->sprintHold && inputY > 0 && grounded && !crouched && !prone && !zoomed;
  // Measured on the whole stick: 0.09 on both axes has a length of 0.127 and counts as moving,
  // though inputX and inputY are both 0.
  moving = glm::length(in->move) > 0.1f;
  sprintActive = canRun && moving;
}

void Walker::ApplyPosture() {
  CapsuleCollider* c = capsule();
  if (!c) return;
  const float height = prone ? proneHeight : crouched ? crouchHeight : standHeight;
  c->SetHeight(height);
  // The centre lies at half the height so the feet stay where they are: a crouch of 1.2 reaches
  // from 0 to 1.2.
  c->SetCenter({0, height * 0.5f, 0});
}

float Walker::WantedSpeed() const {
  if (prone) return proneSpeed;
  if (crouched) return crouchSpeed;
  return sprintActive ? sprintSpeed : walkSpeed;
}

float Walker::WantedEyeHeight() const {
  const PlayerController* p = player.get();
  if (p && p->dead()) return deadEyeHeight;
  if (prone) return proneEyeHeight;
  return crouched ? crouchEyeHeight : standEyeHeight;
}

bool Walker::CheckGrounded() {
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) return grounded = false;
  QueryFilter filter;
  filter.layerMask = kGroundMask;
  filter.ignoreObject = &gameObject();
  // Start a little inside the bottom of the capsule, so a ball just touching the ground is
  // not already overlapping it (casts do not report what they start inside).
  const float ball = radius * 0.9f;
  // With a radius of 0.35 the ball is 0.315 and starts 0.40 up, its underside 0.085 above the
  // feet. The cast of 0.205 takes it 0.12 below them, which is groundCheckDistance. Being narrower
  // than the capsule, the ball does not catch a wall the capsule rubs against.
  const float lift = radius + 0.05f;
  const glm::vec3 origin = transform().position() + glm::vec3(0, lift, 0);
  const auto hit = physics->SphereCast(origin, ball, {0, -1, 0}, lift - ball + groundCheckDistance, filter);
  grounded = hit.has_value();
  return grounded;
}

void Walker::OnFixedStep() {
  PhysicsBody* b = body();
  if (!b || b->isKinematic() || !b->isActiveAndEnabled()) {
    // A press made while physics is off is dropped, so the player does not hop when control
    // returns.
    jumpQueued_ = false;
    return;
  }
  CheckGrounded();
  glm::vec3 velocity = b->velocity();
  // Still rising from a jump: the ground just left behind is not a landing.
  if (jumping && velocity.y > 0.1f) grounded = false;
  else if (grounded) jumping = false;
  // Stays zero for a dead player, so the body brakes to a stop with the usual acceleration.
  glm::vec2 wish{0, 0};
  const InputReader* in = input.get();
  const PlayerController* p = player.get();
  if (in && (!p || !p->dead())) wish = in->move;
  const glm::vec3 forward = transform().forward();
  const glm::vec3 right = transform().right();
  glm::vec3 wanted = (glm::normalize(glm::vec3(right.x, 0, right.z)) * wish.x +
                      glm::normalize(glm::vec3(forward.x, 0, forward.z)) * wish.y) * WantedSpeed();
  const float dt = Time::fixedDeltaTime();
  // The most the speed may change in this step: with steps of 0.02 s, 0.6 m/s on the ground and
  // 0.15 in the air.
  const float step = acceleration * (grounded ? 1.0f : airControl) * dt;
  glm::vec3 flat{velocity.x, 0, velocity.z};
  const glm::vec3 change = wanted - flat;
  const float length = glm::length(change);
  // A change that fits is taken whole, so the wanted speed is met exactly and a change of zero
  // length is never divided by.
  flat += length <= step ? change : change * (step / length);
  velocity.x = flat.x;
  velocity.z = flat.z;
  if (jumpQueued_ && grounded) {
    velocity.y = jumpSpeed;
    jumping = true;
    grounded = false;
  }
  // Cleared even when no jump came of it, so a press in mid-air is not saved up for the landing.
  jumpQueued_ = false;
  b->SetVelocity(velocity);
}

void Walker::Footsteps() {
  AudioSource* source = audio_.get();
  if (!source || !footstep_ || !grounded) return;
  // Counts distance, not time, so steps quicken with speed: a stride of 2.2 m takes 0.55 s at 4
  // m/s and about 0.31 s at 7.
  strideLeft_ -= glm::length(horizontalVelocity()) * Time::deltaTime();
  if (strideLeft_ > 0.0f) return;
  strideLeft_ = footstepStride;
  source->PlayOneShot(footstep_, prone || crouched ? 0.3f : 0.6f);
}
