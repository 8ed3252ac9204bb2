#pragma once
// What a shot, a blade or a blast calls on the object it struck. Components that can be hurt
// (the player, the practice target, the NPCs' hit zones) implement it beside Component; the
// kit finds it on the struck collider's object or the nearest parent that has one.
#include "platform/kit/DamageInfo.h"
#include "platform/kit/Faction.h"

class GameObject;

class DamageReceiver {
 public:
  virtual ~DamageReceiver() = default;

  virtual void ReceiveDamage(const DamageInfo& hit) = 0;

  // Hit points left; the sniper kill-shot and auto-fire checks read it.
  virtual float remainingHitPoints() const = 0;
  // A body part of an NPC (auto-fire aims only at those).
  virtual bool isNpcBodyPart() const { return false; }
  // The NPC's side; auto-fire spares the player's.
  virtual Faction faction() const { return Faction::None; }
  // The body part this receiver stands for, as the game's `HitBodyType` integer.
  virtual int hitBodyType() const { return 0; }
};

// The receiver on the struck object or the nearest parent that has one, with the object that
// carries it in `owner` when asked; null when nothing up the tree can be hurt.
DamageReceiver* FindReceiver(GameObject& struck, GameObject** owner = nullptr);
