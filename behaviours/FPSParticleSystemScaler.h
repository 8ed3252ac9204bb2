#pragma once
// Holds the scale a scene gives the particle effects under it, and remembers the scale it
// started with so a later change can be undone.
#include "platform/engine/Component.h"

class FPSParticleSystemScaler : public Component {
 public:
  float particlesScale = 1.0f;  // the effects' size multiplier
  float oldScale = 0.0f;        // particlesScale as it was when this started

  void OnStarted() override;
};
