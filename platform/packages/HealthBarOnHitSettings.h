#pragma once
// How a health bar shows a hit: how bright it flashes, for how long, and how quickly it gets
// there. Edited in the scene.
struct HealthBarOnHitSettings {
  float fadeSpeed = 0.1f;   // seconds a fade across the whole range (0 to 1) takes
  float onHitAlpha = 1.0f;  // opacity while a hit shows
  float duration = 1.0f;    // seconds a hit shows after the health last fell
};
