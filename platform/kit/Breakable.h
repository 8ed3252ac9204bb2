#pragma once
// Something that shots break (a window, a bottle, a plank): it takes hits until its hit points
// are gone and then disappears with a puff of splinters.
#include <string>

#include "platform/engine/Component.h"
#include "platform/kit/DamageReceiver.h"

class Breakable : public Component, public DamageReceiver {
 public:
  float hitPoints = 20.0f;  // gone at 0
  std::string breakSound = "impact_wood";  // what it sounds like giving way, from the sound bank

  void ApplyDamage(float damage);
  bool broken() const { return broken_; }

  void ReceiveDamage(const DamageInfo& hit) override { ApplyDamage(hit.damage); }
  float remainingHitPoints() const override { return hitPoints; }

 private:
  void Break();

  bool broken_ = false;  // once
};
