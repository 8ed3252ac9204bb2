#pragma once
// Something hung up or propped that a shot knocks loose (a sign, a lamp, a crate on a ledge):
// its body is kinematic until the first hit, then gravity takes it.
#include "platform/engine/Component.h"
#include "platform/kit/DamageReceiver.h"

class FallingObject : public Component, public DamageReceiver {
 public:
  bool fallen = false;  // it has been knocked loose

  void ApplyDamage(float damage);

  void ReceiveDamage(const DamageInfo& hit) override { ApplyDamage(hit.damage); }
  float remainingHitPoints() const override { return fallen ? 0.0f : 1.0f; }
};
