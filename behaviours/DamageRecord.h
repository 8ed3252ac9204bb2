#pragma once
// One hit as the game hands it to the damage-indicator side: how much, and from whom.
#include "platform/engine/Handle.h"

class GameObject;

struct DamageRecord {
  explicit DamageRecord(float damage) : Damage(damage) {}

  float Damage = 0.0f;     // the amount
  Ref<GameObject> Sender;  // who dealt it; none by default
};
