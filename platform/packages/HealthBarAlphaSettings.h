#pragma once
// How opaque a health bar is in each state, and how quickly it fades there: at full health,
// empty, just hit, and otherwise. Edited in the scene. A fade speed is the seconds a fade
// across the whole range (0 to 1) takes; 0 or less changes at once.
#include "platform/packages/HealthBarOnHitSettings.h"

struct HealthBarAlphaSettings {
  float defaultAlpha = 0.7f;       // hurt, and not hit lately
  float defaultFadeSpeed = 0.1f;
  float fullAplpha = 1.0f;         // at full health
  float fullFadeSpeed = 0.1f;
  float nullAlpha = 0.0f;          // empty: the bar of a dead body goes away
  float nullFadeSpeed = 0.1f;
  HealthBarOnHitSettings onHit;    // just hit
};
