/*
 * Builds the settings behind each named effect. Every preset starts from the struct's defaults,
 * directly or through another preset, and overwrites only what differs, so changing a default also
 * changes the presets that leave that field alone. Preset picks the builder and returns a fresh
 * copy by value, which the caller can adjust freely.
 */
#include "platform/render/ParticleSettings.h"

namespace {
ParticleSettings MuzzleFlash() {
  ParticleSettings s;
  s.burst = 6;
  // Room for four full bursts at once, so rapid replays overlap instead of being cut short.
  s.maxParticles = 24;
  s.lifetime = {0.04f, 0.07f};
  s.speed = {0.5f, 2.0f};
  s.size = {0.08f, 0.16f};
  s.endSize = 1.8f;
  s.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
  s.endColor = {1.0f, 0.45f, 0.10f, 0.0f};
  s.spread = 25.0f;
  s.additive = true;
  return s;
}

ParticleSettings Blood() {
  ParticleSettings s;
  s.burst = 18;
  s.maxParticles = 60;
  s.lifetime = {0.35f, 0.7f};
  s.speed = {1.0f, 3.5f};
  s.size = {0.05f, 0.12f};
  s.endSize = 1.6f;
  s.startColor = {0.62f, 0.04f, 0.03f, 1.0f};
  s.endColor = {0.35f, 0.02f, 0.02f, 0.0f};
  s.gravity = 0.8f;
  s.spread = 40.0f;
  return s;
}

ParticleSettings Dust() {
  ParticleSettings s;
  s.burst = 14;
  s.maxParticles = 50;
  s.lifetime = {0.6f, 1.2f};
  s.speed = {0.5f, 2.0f};
  s.size = {0.12f, 0.25f};
  s.endSize = 3.0f;
  s.startColor = {0.70f, 0.62f, 0.50f, 0.8f};
  s.endColor = {0.75f, 0.70f, 0.60f, 0.0f};
  s.gravity = 0.1f;
  // Drag works as an exponential: alone it leaves e^-1, about 37%, of the speed after half a
  // second.
  s.drag = 2.0f;
  s.spread = 50.0f;
  return s;
}

ParticleSettings Sparks() {
  ParticleSettings s;
  s.burst = 16;
  s.maxParticles = 48;
  s.lifetime = {0.15f, 0.4f};
  s.speed = {3.0f, 7.0f};
  s.size = {0.015f, 0.03f};
  s.startColor = {1.0f, 0.9f, 0.5f, 1.0f};
  s.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
  s.gravity = 1.0f;
  s.spread = 60.0f;
  // A spark at 7 m/s draws a streak of about 0.21 m, which shortens as it slows.
  s.stretch = 0.03f;
  s.additive = true;
  return s;
}

ParticleSettings Smoke() {
  ParticleSettings s;
  s.looping = true;
  s.rate = 8.0f;
  s.burst = 4;
  s.maxParticles = 60;
  s.lifetime = {2.0f, 3.5f};
  s.speed = {0.4f, 0.9f};
  s.size = {0.4f, 0.7f};
  s.endSize = 4.0f;
  s.startColor = {0.35f, 0.34f, 0.33f, 0.55f};
  s.endColor = {0.55f, 0.55f, 0.55f, 0.0f};
  s.gravity = -0.03f;  // warm smoke rises
  s.drag = 0.3f;
  s.spread = 15.0f;
  return s;
}

ParticleSettings Rain() {
  ParticleSettings s;
  s.looping = true;
  // The longest life is 1.6 s, so at most about 960 drops live at once, inside the pool of 1200.
  s.rate = 600.0f;
  s.burst = 0;
  s.maxParticles = 1200;
  s.lifetime = {1.2f, 1.6f};
  s.speed = {14.0f, 16.0f};
  s.size = {0.012f, 0.018f};
  s.startColor = {0.75f, 0.80f, 0.90f, 0.45f};
  // The end alpha stays well above zero, so drops vanish at the end of their lives instead of
  // fading out.
  s.endColor = {0.75f, 0.80f, 0.90f, 0.35f};
  s.spread = 3.0f;
  s.shape = EmitterShape::Box;
  s.boxSize = {40.0f, 1.0f, 40.0f};
  s.stretch = 0.04f;
  return s;
}

ParticleSettings Snow() {
  // Looping, the zero burst and the wide box carry over from Rain, so edits there reach snow too;
  // the streak has to be switched off again below.
  ParticleSettings s = Rain();
  s.rate = 250.0f;
  s.maxParticles = 1200;
  s.lifetime = {5.0f, 7.0f};
  s.speed = {1.2f, 2.0f};
  s.size = {0.04f, 0.07f};
  s.startColor = {1.0f, 1.0f, 1.0f, 0.9f};
  s.endColor = {1.0f, 1.0f, 1.0f, 0.6f};
  s.spread = 20.0f;
  s.stretch = 0.0f;
  return s;
}
}  // namespace

ParticleSettings ParticleSettings::Preset(ParticlePreset preset) {
  switch (preset) {
    case ParticlePreset::MuzzleFlash: return MuzzleFlash();
    case ParticlePreset::Blood: return Blood();
    case ParticlePreset::Dust: return Dust();
    case ParticlePreset::Sparks: return Sparks();
    case ParticlePreset::Smoke: return Smoke();
    case ParticlePreset::Rain: return Rain();
    case ParticlePreset::Snow: return Snow();
  }
  // Reached only by a value outside the enum, which gets the plain defaults.
  return {};
}
