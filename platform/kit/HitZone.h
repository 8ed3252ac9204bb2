#pragma once
// One struck part of an NPC (its head, its body): what the player's bullets and the enemies'
// shots meet. It carries the part's `HitBodyType` and hands every hit on to the NPC's damage
// receiver with it, so a kill through the head counts as a head kill.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/DamageReceiver.h"
#include "types/HitBodyType.h"

class NpcDamageReceiver;
class Transform;

class HitZone : public Component, public DamageReceiver {
 public:
  HitBodyType bodyType = HitBodyType::Body;  // which part this is
  Ref<NpcDamageReceiver> receiver;           // the NPC's; found above this object when first needed

  // A hit from an NPC's shot or a projectile: passed on with this zone's part and limb.
  void ApplyDamage(float damage, const glm::vec3& attackDirection, const glm::vec3& attackerPosition,
                   Transform* attacker, bool isPlayer, bool isExplosion, float force = 0.0f);

  // DamageReceiver: the player's weapons.
  void ReceiveDamage(const DamageInfo& hit) override;
  float remainingHitPoints() const override;
  bool isNpcBodyPart() const override { return true; }
  Faction faction() const override;
  int hitBodyType() const override { return static_cast<int>(bodyType); }

  void OnCreated() override;

 private:
  NpcDamageReceiver* Receiver() const;
};
