/*
 * Keeps a body's settings and velocities and passes them on to Bullet. PhysicsWorld sets `rigid_`
 * and `physics_` when the body is added and nulls them when it is removed, so each method must
 * cope with either state. Setters store the field first, because SettingsChanged reads the fields
 * back while it takes the body out of Bullet and adds it again.
 */
#include "platform/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
}  // namespace

PhysicsBody::~PhysicsBody() {
  // Normally OnDisabled has already left the world; this covers a body freed while live.
  if (physics_) physics_->Remove(*this);
}

void PhysicsBody::SetMass(float kilograms) {
  // Written as a negation so that NaN is refused too; `kilograms <= 0` would let it through.
  if (!(kilograms > 0)) {
    Log::Error("PhysicsBody on '" + gameObject().name + "': the mass must be above 0; keeping the old mass");
    return;
  }
  mass_ = kilograms;
  if (physics_) physics_->SettingsChanged(*this);
}

void PhysicsBody::SetKinematic(bool kinematic) {
  // An unchanged value stops here, since SettingsChanged would drop remembered resting contacts
  // and wake a dynamic body.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (physics_) physics_->SettingsChanged(*this);
}

void PhysicsBody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (physics_) physics_->SettingsChanged(*this);
}

void PhysicsBody::SetDrag(float drag) {
  if (!(drag >= 0)) {
    Log::Error("PhysicsBody on '" + gameObject().name + "': drag must not be negative; keeping the old drag");
    return;
  }
  drag_ = drag;
  if (physics_) physics_->SettingsChanged(*this);
}

void PhysicsBody::SetAngularDrag(float drag) {
  if (!(drag >= 0)) {
    Log::Error("PhysicsBody on '" + gameObject().name + "': angular drag must not be negative; keeping the old drag");
    return;
  }
  angularDrag_ = drag;
  if (physics_) physics_->SettingsChanged(*this);
}

void PhysicsBody::SetFreezeRotation(bool freeze) {
  if (freezeRotation_ == freeze) return;
  freezeRotation_ = freeze;
  if (physics_) physics_->SettingsChanged(*this);
}

// While the body is live Bullet changes the velocity, so the field may be out of date until Remove
// copies it back.
glm::vec3 PhysicsBody::velocity() const { return rigid_ ? ToGlm(rigid_->getLinearVelocity()) : velocity_; }

void PhysicsBody::SetVelocity(const glm::vec3& velocity) {
  velocity_ = velocity;
  if (!rigid_) return;
  rigid_->setLinearVelocity(ToBullet(velocity));
  // Setting a velocity does not wake a sleeping body, which would then stay where it is.
  rigid_->activate(true);
}

glm::vec3 PhysicsBody::angularVelocity() const {
  return rigid_ ? ToGlm(rigid_->getAngularVelocity()) : angularVelocity_;
}

void PhysicsBody::SetAngularVelocity(const glm::vec3& velocity) {
  // Bullet's angular factor holds back torques but not a spin set directly, so a frozen body needs
  // the zero here.
  angularVelocity_ = freezeRotation_ ? glm::vec3(0.0f) : velocity;
  if (!rigid_) return;
  rigid_->setAngularVelocity(ToBullet(angularVelocity_));
  rigid_->activate(true);
}

bool PhysicsBody::Pushable() const { return rigid_ && !isKinematic_; }

void PhysicsBody::AddForce(const glm::vec3& force) {
  if (!Pushable()) return;
  rigid_->applyCentralForce(ToBullet(force));
  rigid_->activate(true);
}

void PhysicsBody::AddImpulse(const glm::vec3& impulse) {
  if (!Pushable()) return;
  // The velocity changes by impulse over mass: 10 on a 2 kg body adds 5 m/s.
  rigid_->applyCentralImpulse(ToBullet(impulse));
  rigid_->activate(true);
}

void PhysicsBody::AddForceAtPoint(const glm::vec3& force, const glm::vec3& worldPoint) {
  if (!Pushable()) return;
  // Bullet wants the arm from the centre of mass: a body at (0,1,0) pushed at (0,3,0) gets
  // (0,2,0).
  rigid_->applyForce(ToBullet(force), ToBullet(worldPoint) - rigid_->getCenterOfMassPosition());
  rigid_->activate(true);
}

void PhysicsBody::AddImpulseAtPoint(const glm::vec3& impulse, const glm::vec3& worldPoint) {
  if (!Pushable()) return;
  rigid_->applyImpulse(ToBullet(impulse), ToBullet(worldPoint) - rigid_->getCenterOfMassPosition());
  rigid_->activate(true);
}

void PhysicsBody::AddTorque(const glm::vec3& torque) {
  if (!Pushable()) return;
  rigid_->applyTorque(ToBullet(torque));
  rigid_->activate(true);
}

void PhysicsBody::AddRelativeTorque(const glm::vec3& torque) {
  if (!Pushable()) return;
  // The basis turns body axes into world axes: after a quarter turn about +y, a torque along the
  // body's +x acts along world -z.
  rigid_->applyTorque(rigid_->getWorldTransform().getBasis() * ToBullet(torque));
  rigid_->activate(true);
}

void PhysicsBody::AddRelativeTorqueImpulse(const glm::vec3& impulse) {
  if (!Pushable()) return;
  rigid_->applyTorqueImpulse(rigid_->getWorldTransform().getBasis() * ToBullet(impulse));
  rigid_->activate(true);
}

bool PhysicsBody::IsSleeping() const { return rigid_ && rigid_->getActivationState() == ISLAND_SLEEPING; }

void PhysicsBody::WakeUp() {
  if (rigid_ && !isKinematic_) rigid_->activate(true);
}

void PhysicsBody::OnEnabled() {
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) {
    Log::Error("PhysicsBody on '" + gameObject().name + "' found no PhysicsWorld; the app adds one before loading scenes");
    return;
  }
  // Add only registers the body; its colliders join it at the next sync.
  physics->Add(*this);
}

void PhysicsBody::OnDisabled() {
  // Remove saves both velocities for the next enable and nulls `physics_`, so the destructor does
  // not remove the body twice.
  if (physics_) physics_->Remove(*this);
}
