#pragma once
// Shows a kill banner each time the player kills an enemy that falls without a ragdoll: the
// next banner of a ring, so a quick run of kills stacks up banners instead of restarting one.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class KillEffect;

class KillEffectController : public Component {
 public:
  static inline KillEffectController* instance = nullptr;  // the live controller, set when created

  std::vector<Ref<KillEffect>> killEffectsBody;  // the ring
  std::vector<Ref<KillEffect>> killEffectsHead;  // head-kill banners; nothing shows them
  int32_t indexBody = 0;                         // ring position; only grows

  void ShowKillEffect();

  void OnCreated() override;
  void OnDestroyed() override;
};
