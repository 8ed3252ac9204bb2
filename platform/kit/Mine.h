#pragma once
// A mine: any hit sets it off at once, with a grenade's blast.
#include "platform/engine/Component.h"
#include "platform/kit/DamageReceiver.h"

class Mine : public Component, public DamageReceiver {
 public:
  float blastRadius = 6.0f;    // metres
  float blastDamage = 250.0f;  // at the centre
  float blastForce = 20.0f;    // push at the centre, newton-seconds

  void ApplyDamage(float damage);
  bool detonated() const { return detonated_; }

  void ReceiveDamage(const DamageInfo& hit) override { ApplyDamage(hit.damage); }
  float remainingHitPoints() const override { return detonated_ ? 0.0f : 1.0f; }

 private:
  bool detonated_ = false;  // once
};
