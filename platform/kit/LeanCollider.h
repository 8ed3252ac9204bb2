#pragma once
// The receiver on the player's second collider (the one enemies aim at while the player leans
// or ducks behind cover): a shot there hurts the player it belongs to.
#include "platform/engine/Component.h"

class LeanCollider : public Component {
 public:
  void ApplyDamage(float damage) const;
};
