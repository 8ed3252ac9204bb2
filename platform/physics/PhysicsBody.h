#pragma once
// A rigid body: makes its object and the colliders on it and below it one moving thing. A
// kinematic body follows its transform (scripts and animation move it, it pushes others); a
// dynamic one is moved by gravity, forces and contacts and drives its transform. Either can be
// switched at run time, as the mission start does with the player.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class PhysicsWorld;
class btRigidBody;

class PhysicsBody : public Component {
 public:
  PhysicsBody() = default;
  ~PhysicsBody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);  // must be above 0
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  float drag() const { return drag_; }
  void SetDrag(float drag);  // per second: at 1, speed falls to 1/e in a second; 0 is none
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);  // contacts and torques no longer turn it

  // Velocities in world space (metres and radians per second). A body that is not in the
  // world (disabled, inactive) keeps what is set and starts with it.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // Pushes, world space. A force acts through the next physics step; an impulse changes the
  // velocity at once. Kinematic bodies and bodies not in the world ignore them.
  void AddForce(const glm::vec3& force);
  void AddImpulse(const glm::vec3& impulse);
  void AddForceAtPoint(const glm::vec3& force, const glm::vec3& worldPoint);
  void AddImpulseAtPoint(const glm::vec3& impulse, const glm::vec3& worldPoint);
  void AddTorque(const glm::vec3& torque);
  void AddRelativeTorque(const glm::vec3& torque);          // in the body's own axes
  void AddRelativeTorqueImpulse(const glm::vec3& impulse);  // in the body's own axes

  bool IsSleeping() const;  // at rest, no longer simulated until something wakes it
  void WakeUp();

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class PhysicsWorld;
  bool Pushable() const;

  float mass_ = 1.0f;                    // kilograms
  bool isKinematic_ = false;             // follows its transform instead of driving it
  bool useGravity_ = true;               // the world's gravity pulls it
  float drag_ = 0.0f;                    // linear slowing per second
  float angularDrag_ = 0.05f;            // turning slowing per second
  bool freezeRotation_ = false;          // no turning from contacts or torques
  glm::vec3 velocity_{0.0f};             // kept while out of the world
  glm::vec3 angularVelocity_{0.0f};      // kept while out of the world
  btRigidBody* rigid_ = nullptr;         // owned by the physics world while enabled
  PhysicsWorld* physics_ = nullptr;      // the world this body is in while enabled
};
