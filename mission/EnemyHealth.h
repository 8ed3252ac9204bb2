#pragma once
// The practice target of the shooting range: hit points that shots take away, and the legacy
// animation that shows whether it still stands ("Idle") or has fallen ("Death").
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/DamageReceiver.h"

class ClipPlayer;

class EnemyHealth : public Component, public DamageReceiver {
 public:
  int32_t Health = 0;     // hit points; set in the scene
  Ref<ClipPlayer> anim;   // the legacy animation player on this object, fetched when started

  // The "GetDamage" message: takes `damage` hit points away.
  void GetDamage(int damage);

  void OnStarted() override;
  void OnFrame() override;

  // The kit's weapons reach the target through the damage receiver as well.
  void ReceiveDamage(const DamageInfo& hit) override;
  float remainingHitPoints() const override { return static_cast<float>(Health); }
};
