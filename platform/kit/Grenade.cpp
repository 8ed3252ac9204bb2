/*
 * Throw builds the object with its collider and body and copies the weapon's blast values. OnFrame
 * ages it until Explode runs, which calls Blast for the damage and push, then ShowBlast for the
 * effects. The exploded flag keeps the timer and repeated Explode calls quiet while the object
 * lingers. Blast is static and reads no grenade state, so other sources can use it with their own
 * numbers.
 */
#include "platform/kit/Grenade.h"

#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/WeaponController.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"

namespace {

// A receiver below another receiver (an NPC's hit zones under the NPC) is hurt through the
// one above it, so a blast counts each body once.
bool UnderAnotherReceiver(const Component& c) {
  // Starts at the parent, so a receiver does not count itself.
  for (const Transform* t = c.transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<DamageReceiver>()) return true;
  return false;
}

// Linear from 1 at the centre to edgeShare at the radius. With radius 7, edgeShare 0.25 and
// distance 3.5 it gives 1 - 0.75 * 0.5 = 0.625, so 150 damage becomes 93.75. The radius must not
// be zero; Blast returns early for that.
float Falloff(float distance, float radius, float edgeShare) {
  return 1.0f - (1.0f - edgeShare) * glm::clamp(distance / radius, 0.0f, 1.0f);
}

}  // namespace

Grenade* Grenade::Throw(World& world, const glm::vec3& position, const glm::vec3& velocity,
                        const WeaponController& weapon, GameObject* thrower) {
  GameObject* object = world.Create("ThrownGrenade");
  object->transform().SetPosition(position);
  object->AddComponent<MeshRenderer>(MeshLibrary::Weapon(WeaponModel::Grenade));
  object->AddComponent<SphereCollider>()->SetRadius(0.07f);
  PhysicsBody* body = object->AddComponent<PhysicsBody>();
  body->SetMass(0.4f);
  body->SetAngularDrag(1.0f);
  body->SetVelocity(velocity);
  // fromPlayer is not set here, so it stays true unless the caller changes it on the returned
  // grenade.
  Grenade* grenade = object->AddComponent<Grenade>();
  grenade->fuseTime = weapon.fuseTime;
  grenade->blastRadius = weapon.blastRadius;
  grenade->blastDamage = weapon.blastDamage;
  grenade->blastForce = weapon.blastForce;
  grenade->thrower = thrower;
  return grenade;
}

void Grenade::OnFrame() {
  if (exploded_) return;
  age_ += Time::deltaTime();
  if (age_ >= fuseTime) Explode();
}

void Grenade::Explode() {
  if (exploded_) return;
  // Set before the blast, so a receiver that reacts to the damage cannot set this grenade off a
  // second time.
  exploded_ = true;
  Blast(world(), transform().position(), blastRadius, blastDamage, blastForce, edgeShare, thrower.get(), fromPlayer);
  ShowBlast();
  // Kept a moment so the sound and the smoke play out where it went off.
  world().Destroy(&gameObject(), 3.0f);
}

int Grenade::Blast(World& world, const glm::vec3& centre, float radius, float damage, float force, float edgeShare,
                   GameObject* attacker, bool fromPlayer) {
  if (radius <= 0.0f) return 0;
  int hurt = 0;
  for (DamageReceiver* receiver : world.FindAllByType<DamageReceiver>()) {
    // DamageReceiver is not a Component itself, so a cross-cast is needed to reach the transform;
    // a receiver that is not a component has no position and is skipped.
    const auto* component = dynamic_cast<const Component*>(receiver);
    if (!component || UnderAnotherReceiver(*component)) continue;
    const glm::vec3 at = component->transform().position();
    // Measured to the object's origin, not to the surface of its collider.
    const float distance = glm::distance(at, centre);
    if (distance > radius) continue;
    DamageInfo info;
    info.damage = damage * Falloff(distance, radius, edgeShare);
    // At the very centre there is no direction to divide out, so the hit points straight up.
    info.direction = distance > 1e-4f ? (at - centre) / distance : glm::vec3(0, 1, 0);
    info.point = at;
    info.attackerPosition = centre;
    info.attacker = attacker;
    info.fromPlayer = fromPlayer;
    info.explosion = true;
    info.force = force;
    receiver->ReceiveDamage(info);
    ++hurt;
  }
  for (PhysicsBody* body : world.FindAllByType<PhysicsBody>()) {
    // This pass comes after the damage, so a FallingObject freed by its hit above is no longer
    // kinematic and is thrown by the same blast.
    if (body->isKinematic()) continue;
    const glm::vec3 offset = body->transform().position() - centre;
    const float distance = glm::length(offset);
    // A body at the centre, such as the exploding grenade's own, is skipped because dividing by
    // its distance would give no usable direction.
    if (distance > radius || distance < 1e-4f) continue;
    // Lifted a little, so things are thrown up and away rather than along the ground.
    const glm::vec3 away = glm::normalize(offset / distance + glm::vec3(0, 0.5f, 0));
    body->AddImpulse(away * force * Falloff(distance, radius, edgeShare));
  }
  return hurt;
}

void Grenade::ShowBlast() {
  GameObject& self = gameObject();
  // The object outlives the blast for its effects, so its mesh, body and collider are switched off
  // to leave nothing visible or solid behind.
  if (auto* mesh = self.GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  if (auto* body = self.GetComponent<PhysicsBody>()) body->SetEnabled(false);
  if (auto* ball = self.GetComponent<SphereCollider>()) ball->SetEnabled(false);
  // Forward now points straight up; z serves as the up hint because y would be parallel to it.
  transform().SetRotation(Transform::LookRotation({0, 1, 0}, {0, 0, 1}));
  ParticleSettings smoke = ParticleSettings::Preset(ParticlePreset::Smoke);
  smoke.burst = 40;
  smoke.spread = 180.0f;
  self.AddComponent<ParticleEmitter>(smoke)->Play();
  ParticleSettings sparks = ParticleSettings::Preset(ParticlePreset::Sparks);
  sparks.burst = 60;
  sparks.spread = 180.0f;
  self.AddComponent<ParticleEmitter>(sparks)->Play();
  if (const AudioSystem* audio = world().system<AudioSystem>()) {
    AudioSource* source = self.AddComponent<AudioSource>();
    source->spatial = true;
    source->minDistance = 4.0f;
    source->PlayOneShot(audio->bank().Get("explosion"));
  }
}
