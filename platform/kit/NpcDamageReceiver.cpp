#include "platform/kit/NpcDamageReceiver.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcHooks.h"
#include "platform/physics/PhysicsBody.h"

namespace {

constexpr int kDeadAnimState = 5;

}  // namespace

void NpcDamageReceiver::ApplyDamage(float damage, const glm::vec3& attackDirection, const glm::vec3& attackerPosition,
                                    Transform* attacker, bool isPlayer, bool isExplosion, PhysicsBody* hitBody,
                                    float force, HitBodyType hitBodyType) {
  // Below 1 it is already dead: later hits must not raise a second death.
  if (hitPoints < 1.0f) return;
  hitPoints -= damage;
  if (!brain) brain = gameObject().GetComponent<NpcBrain>();
  if (NpcBrain* b = brain.get(); b && attacker) b->Alert(&attacker->gameObject(), attackerPosition);
  (void)isExplosion;  // a blast kills like a bullet; only the push differs, and that comes as force
  if (hitPoints >= 1.0f) {
    // It lives: the hit jolts the body.
    if (Animator* a = gameObject().GetComponentInChildren<Animator>(true)) a->SetTrigger("Hit");
    return;
  }
  Die(attackDirection, isPlayer, hitBody, force, hitBodyType);
}

void NpcDamageReceiver::ReceiveDamage(const DamageInfo& hit) {
  Transform* attacker = hit.attacker ? &hit.attacker->transform() : nullptr;
  ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, attacker, hit.fromPlayer, hit.explosion, nullptr,
              hit.force, static_cast<HitBodyType>(hit.hitBodyType));
}

Faction NpcDamageReceiver::faction() const {
  const NpcBrain* b = gameObject().GetComponent<NpcBrain>();
  return b ? b->factionNum : Faction::None;
}

bool NpcDamageReceiver::HasRagdoll() const { return gameObject().GetComponentsInChildren<PhysicsBody>(true).size() > 1; }

void NpcDamageReceiver::Die(const glm::vec3& attackDirection, bool isPlayer, PhysicsBody* hitBody, float force,
                            HitBodyType hitBodyType) {
  dead_ = true;
  NpcHooks& hooks = NpcHooks::Of(world());
  // The wave must know whom it lost before its death listener counts the loss.
  hooks.enemyKilled(transform());
  onDeath.Raise();
  if (hitBodyType == HitBodyType::Head) hooks.headKill();
  if (NpcBrain* b = brain.get()) b->Die();
  if (HasRagdoll()) {
    RagdollDeath(attackDirection, hitBody, force);
    return;
  }
  PlainDeath(isPlayer);
}

void NpcDamageReceiver::PlainDeath(bool byPlayer) {
  if (Animator* a = gameObject().GetComponentInChildren<Animator>(true)) {
    a->SetInteger("AnimState", kDeadAnimState);
    a->SetTrigger("Die");
  } else if (ClipPlayer* clips = gameObject().GetComponentInChildren<ClipPlayer>(true)) {
    clips->Play("Death");
  }
  if (!byPlayer) return;
  NpcHooks::Of(world()).killBanner();
  if (Device* device = world().system<Device>()) device->Vibrate();
}

void NpcDamageReceiver::RagdollDeath(const glm::vec3& attackDirection, PhysicsBody* hitBody, float force) {
  // The pose stops being written, so physics alone moves the limbs from here.
  for (Animator* a : gameObject().GetComponentsInChildren<Animator>(true)) a->SetEnabled(false);
  Transform& root = transform();
  for (PhysicsBody* body : gameObject().GetComponentsInChildren<PhysicsBody>(true)) {
    // Each limb becomes a body of its own under the still root, so no body rides on another.
    if (&body->transform() != &root) body->transform().SetParent(&root, true);
    body->SetKinematic(false);
    body->SetUseGravity(true);
    body->SetEnabled(true);
  }
  const float push = force * ragdollPush;
  if (push <= 0.0f || glm::dot(attackDirection, attackDirection) < 1e-6f) return;
  PhysicsBody* struck = hitBody ? hitBody : gameObject().GetComponentInChildren<PhysicsBody>();
  if (struck) struck->AddImpulse(glm::normalize(attackDirection) * push);
}
