/*
 * Forwards each hit on this part to the NPC's damage receiver, adding the body type and the
 * physics body looked up from this object. ReceiveDamage unpacks a DamageInfo into ApplyDamage,
 * and the queries use the same Receiver lookup, so a zone without an NPC ignores hits and reports
 * zero hit points and no faction.
 */
#include "platform/kit/HitZone.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/physics/PhysicsBody.h"

void HitZone::OnCreated() {
  // A receiver assigned beforehand is kept; the search fills only an empty one.
  if (!receiver) receiver = gameObject().GetComponentInParent<NpcDamageReceiver>();
}

NpcDamageReceiver* HitZone::Receiver() const {
  if (NpcDamageReceiver* known = receiver.get()) return known;
  // Hit before it was created (a zone switched on late): look it up without keeping it.
  return gameObject().GetComponentInParent<NpcDamageReceiver>();
}

void HitZone::ApplyDamage(float damage, const glm::vec3& attackDirection, const glm::vec3& attackerPosition,
                          Transform* attacker, bool isPlayer, bool isExplosion, float force) {
  NpcDamageReceiver* npc = Receiver();
  if (!npc) return;
  npc->ApplyDamage(damage, attackDirection, attackerPosition, attacker, isPlayer, isExplosion,
                   gameObject().GetComponentInParent<PhysicsBody>(), force, bodyType);
}

void HitZone::ReceiveDamage(const DamageInfo& hit) {
  // A hit can come without an attacker, so null is passed on.
  Transform* attacker = hit.attacker ? &hit.attacker->transform() : nullptr;
  ApplyDamage(hit.damage, hit.direction, hit.attackerPosition, attacker, hit.fromPlayer, hit.explosion, hit.force);
}

float HitZone::remainingHitPoints() const {
  const NpcDamageReceiver* npc = Receiver();
  return npc ? npc->remainingHitPoints() : 0.0f;
}

Faction HitZone::faction() const {
  const NpcDamageReceiver* npc = Receiver();
  return npc ? npc->faction() : Faction::None;
}
