#pragma once
// Moves the player's body: walking, sprinting, crouching, lying prone and jumping on a capsule
// with a dynamic body, grounded found by a short sphere cast below the feet. The player object
// is authored kinematic with its colliders off, so a mission can place it first and then hand
// it to physics with `EnablePhysics`. A second, smaller sphere on its own layer (the lean
// object) is what enemies aim at when the player leans or ducks behind cover.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class AudioClip;
class AudioSource;
class CapsuleCollider;
class InputReader;
class PhysicsBody;
class PlayerController;
class SphereCollider;

class Walker : public Component {
 public:
  // Tuning
  float walkSpeed = 4.0f;           // metres per second
  float sprintSpeed = 7.0f;
  float crouchSpeed = 2.0f;
  float proneSpeed = 0.9f;
  float jumpSpeed = 4.6f;           // upward speed a jump starts with
  float acceleration = 30.0f;       // metres per second squared towards the wanted speed, on the ground
  float airControl = 0.25f;         // share of that acceleration in the air
  float standHeight = 1.8f;         // capsule end to end
  float crouchHeight = 1.2f;
  float proneHeight = 0.6f;
  float radius = 0.35f;             // capsule radius
  float standEyeHeight = 1.6f;      // camera above the feet
  float crouchEyeHeight = 1.0f;
  float proneEyeHeight = 0.4f;
  float deadEyeHeight = 0.25f;      // the view drops to the ground at death
  float groundCheckDistance = 0.12f; // how far below the feet still counts as standing
  float footstepStride = 2.2f;      // metres between footstep sounds
  float leanDistance = 0.45f;       // metres the head moves sideways at a full lean
  float leanAngle = 12.0f;          // degrees the view rolls at a full lean

  // State others read and write
  bool grounded = false;            // standing on something
  bool sprintActive = false;        // running this frame
  bool canRun = false;              // the run is allowed and asked for
  bool crouched = false;
  bool prone = false;
  bool jumping = false;             // left the ground by a jump and not landed yet
  bool moving = false;              // moving under its own power
  bool hideWeapon = false;          // the weapon is put away (ladders, swimming, cut-scenes)
  bool holdingObject = false;       // carrying something; weapon changes wait
  int inputX = 0;                   // sideways input: -1 left, 0, 1 right
  int inputY = 0;                   // forward input: -1 back, 0, 1 forward
  float eyeHeight = 1.6f;           // the camera's height now, eased between postures
  float lean = 0.0f;                // -1 full left .. 1 full right now, eased towards the input
  Ref<GameObject> leanObject;       // the object carrying the second collider

  Ref<InputReader> input;           // found on the same object
  Ref<PlayerController> player;     // found on the same object

  PhysicsBody* body() const;
  CapsuleCollider* capsule() const;
  SphereCollider* leanCollider() const;

  // Hands the player to physics: dynamic, gravity on, both colliders on.
  void EnablePhysics();
  // Back to the authored state: kinematic, gravity off, colliders off (before a teleport).
  void DisablePhysics();
  bool physicsActive() const;
  void CancelSprint();
  // Casts below the feet now; OnFixedStep does it every step.
  bool CheckGrounded();
  glm::vec3 horizontalVelocity() const;

  void OnStarted() override;
  void OnFrame() override;
  void OnFixedStep() override;

 private:
  void ReadPosture();
  void ApplyPosture();
  float WantedSpeed() const;
  float WantedEyeHeight() const;
  void Footsteps();
  void Lean();

  bool jumpQueued_ = false;               // a jump press waiting for the next physics step
  float strideLeft_ = 0.0f;               // metres to the next footstep
  glm::vec3 leanRest_{0.0f};              // the lean object's place when upright
  std::shared_ptr<const AudioClip> footstep_;  // from the sound bank
  Ref<AudioSource> audio_;                // the player's 2-D source
};
