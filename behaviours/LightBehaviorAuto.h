#pragma once
// Drives a light's intensity round a designer's curve, one pass every `GraphScaleX` seconds of
// game time, starting over whenever it is enabled: a flickering lamp, a pulsing beacon.
#include "behaviours/KeyframeCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class Light;

class LightBehaviorAuto : public Component {
 public:
  KeyframeCurve LightCurve;   // intensity over one cycle, read from 0 to 1
  float GraphScaleX = 1.0f;   // seconds per cycle
  float GraphScaleY = 1.0f;   // the curve's reading is divided by this
  float startTime = 0.0f;     // game time the current cycle began
  Ref<Light> lightSource;     // the light on this object, found when it starts

  void OnEnabled() override;
  void OnStarted() override;
  void OnFrame() override;
};
