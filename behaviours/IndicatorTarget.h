#pragma once
// Health as the damage indicator tracks it, on whatever the indicator follows: it takes the
// hits it is handed, passes each on through the hub, and dies once when it runs out.
#include "platform/engine/Component.h"

struct DamageRecord;

class IndicatorTarget : public Component {
 public:
  float Health = 100.0f;  // what is left
  bool isDie = false;     // dead; later hits are ignored

  void OnDamage(const DamageRecord& damage);
  void Die();
};
