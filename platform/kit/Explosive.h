#pragma once
// A barrel or a gas bottle: enough hits set it off, and its blast hurts and throws everything
// around it as a grenade's would.
#include "platform/engine/Component.h"
#include "platform/kit/DamageReceiver.h"

class Explosive : public Component, public DamageReceiver {
 public:
  float hitPoints = 30.0f;     // goes off at 0
  float blastRadius = 8.0f;    // metres
  float blastDamage = 200.0f;  // at the centre
  float blastForce = 18.0f;    // push at the centre, newton-seconds

  void ApplyDamage(float damage);
  bool detonated() const { return detonated_; }

  void ReceiveDamage(const DamageInfo& hit) override { ApplyDamage(hit.damage); }
  float remainingHitPoints() const override { return hitPoints; }

 private:
  void Detonate();

  bool detonated_ = false;  // once; a chain of blasts must not set it off again
};
