#pragma once
// An NPC's hit points and its death. Every hit reaches it, from its hit zones or directly;
// once below 1 hit point it ignores further hits, so it dies once: it tells the game whom it
// lost (the wave's last enemy killed), raises `onDeath`, counts a head kill for a killing head
// hit, and falls either by its death animation (a kill by the player shows the kill banner
// and buzzes the device) or, when its limbs carry bodies, as a ragdoll.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/kit/DamageReceiver.h"
#include "types/HitBodyType.h"

class NpcBrain;
class PhysicsBody;
class Transform;

class NpcDamageReceiver : public Component, public DamageReceiver {
 public:
  float hitPoints = 100.0f;          // below 1 is dead
  float ragdollPush = 1.0f;          // scales the killing hit's force on the ragdoll's limbs
  Ref<NpcBrain> brain;               // on this object; found when first hit
  SceneNotification<> onDeath;       // raised once, right after the game heard whom it lost

  // One hit. `hitBody` is the limb struck (its ragdoll body, if any); `attacker` is only read
  // during the call.
  void ApplyDamage(float damage, const glm::vec3& attackDirection, const glm::vec3& attackerPosition,
                   Transform* attacker, bool isPlayer, bool isExplosion, PhysicsBody* hitBody, float force,
                   HitBodyType hitBodyType);

  bool dead() const { return dead_; }
  bool HasRagdoll() const;           // more than one body in the figure

  // DamageReceiver: a blast or any hit that reaches the NPC as a whole counts as a body hit.
  void ReceiveDamage(const DamageInfo& hit) override;
  float remainingHitPoints() const override { return hitPoints; }
  Faction faction() const override;

 private:
  void Die(const glm::vec3& attackDirection, bool isPlayer, PhysicsBody* hitBody, float force, HitBodyType hitBodyType);
  void PlainDeath(bool byPlayer);
  void RagdollDeath(const glm::vec3& attackDirection, PhysicsBody* hitBody, float force);

  bool dead_ = false;                // the death has happened
};
