#pragma once
// What a shot, a blade or a blast calls on the object it struck. Components that can be hurt
// (the player, the practice target, the NPCs' hit zones) implement it beside Component; the
// kit finds it on the struck collider's object or the nearest parent that has one.
#include "platform/kit/DamageInfo.h"

class DamageReceiver {
 public:
  virtual ~DamageReceiver() = default;

  virtual void ReceiveDamage(const DamageInfo& hit) = 0;

  // Hit points left; the sniper kill-shot and auto-fire checks read it.
  virtual float remainingHitPoints() const = 0;
  // A body part of an NPC (auto-fire aims only at those).
  virtual bool isNpcBodyPart() const { return false; }
  // The NPC's faction number; auto-fire spares faction 1.
  virtual int faction() const { return 0; }
  // The body part this receiver stands for, as the game's `HitBodyType` integer.
  virtual int hitBodyType() const { return 0; }
};
