/*
 * Moves a pooled bullet by ray casts: OnFrame looks along the heading for the coming step and
 * either advances or hands the hit to Strike, which marks the surface, deals the damage and leaves
 * at once or after a wait. OnEnabled resets the flight, so a direction set before the object is
 * switched on is lost.
 */
#include "platform/kit/EnemyProjectile.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcBrain.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"

const uint32_t EnemyProjectile::kDefaultHitMask =
    PhysicsLayers::kDefaultQueryMask & ~PhysicsLayers::Bit(PhysicsLayers::kFirstPersonWeapon);

void EnemyProjectile::OnEnabled() {
  // Taken from the pool again: a fresh flight.
  travelled_ = 0.0f;
  struck_ = false;
  direction = glm::vec3(0.0f);
}

const GameObject* EnemyProjectile::Shooter() const {
  const GameObject* sender = damageSender.get();
  if (!sender) return nullptr;
  // The muzzle hangs somewhere on the NPC: skip the whole NPC, not only the muzzle.
  for (const Transform* t = &sender->transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<NpcBrain>()) return &t->gameObject();
  return sender;
}

void EnemyProjectile::OnFrame() {
  // A struck bullet casts no more rays while it waits, so one flight deals damage at most once.
  if (struck_) {
    if (Time::time() - struckAt_ >= destroyTime) Leave();
    return;
  }
  // A direction shorter than 0.001 falls back to the object's forward, since normalizing a zero
  // vector would divide by zero.
  const glm::vec3 heading = glm::dot(direction, direction) > 1e-6f ? glm::normalize(direction) : transform().forward();
  const float step = speed * Time::deltaTime();
  if (step <= 0.0f) return;
  if (PhysicsWorld* physics = world().system<PhysicsWorld>()) {
    QueryFilter filter;
    filter.layerMask = hitMask;
    filter.ignoreObject = Shooter();
    // Only the first cast starts further back. With fromBehind 0.5 and a step of 2 the ray is 2.5
    // long, so it still ends where the step does.
    const float back = travelled_ <= 0.0f ? fromBehind : 0.0f;
    if (const auto hit = physics->RayCast(transform().position() - heading * back, heading, step + back, filter)) {
      Strike(*hit, heading);
      return;
    }
  }
  transform().SetPosition(transform().position() + heading * step);
  travelled_ += step;
  if (travelled_ >= maxDistance) Leave();
}

void EnemyProjectile::Strike(const RayHit& hit, const glm::vec3& heading) {
  struck_ = true;
  struckAt_ = Time::time();
  transform().SetPosition(hit.point);
  impactMarker(hit, transform().position());
  if (DamageReceiver* receiver = FindReceiver(hit.gameObject())) {
    DamageInfo info;
    info.damage = damage;
    info.direction = heading;
    info.point = hit.point;
    GameObject* sender = damageSender.get();
    info.attacker = sender;
    info.attackerPosition = sender ? sender->transform().position() : hit.point - heading * travelled_;
    receiver->ReceiveDamage(info);
  }
  if (destroyTime <= 0.0f) Leave();
}

void EnemyProjectile::Leave() {
  // Pooled: switched off for the pool to hand out again, never destroyed.
  struck_ = false;
  gameObject().SetActive(false);
}
