#include "behaviours/LightBehaviorAuto.h"

#include "platform/engine/Engine.h"
#include "platform/render/Light.h"

void LightBehaviorAuto::OnEnabled() { startTime = Time::time(); }

void LightBehaviorAuto::OnStarted() { lightSource = gameObject().GetComponent<Light>(); }

void LightBehaviorAuto::OnFrame() {
  const float now = Time::time();
  const float t = now - startTime;
  // The frame that runs past the end still reads the curve a little beyond 1; only the next
  // frame starts the new cycle.
  if (t > GraphScaleX) startTime = now;
  Light* light = lightSource.get();
  // A zero scale would hand the renderer an infinite intensity.
  if (!light || GraphScaleX == 0.0f || GraphScaleY == 0.0f) return;
  light->intensity = LightCurve.Evaluate(t / GraphScaleX) / GraphScaleY;
}
