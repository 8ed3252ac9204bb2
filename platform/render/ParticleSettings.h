#pragma once
// What a particle emitter sends out and how each particle lives: rate and bursts, speed,
// size and colour over life, gravity, spread and the shape it comes from. The presets are the
// game's effects (muzzle flash, blood, dust, sparks, smoke, rain, snow).
#include <glm/glm.hpp>

enum class ParticlePreset { MuzzleFlash, Blood, Dust, Sparks, Smoke, Rain, Snow };

enum class EmitterShape {
  Cone,  // from the emitter's position, along its forward axis within `spread` degrees
  Box,   // anywhere in a box around the emitter (weather), moving along forward
};

struct ParticleSettings {
  bool looping = false;                        // keeps emitting at `rate` while playing
  float rate = 0.0f;                           // particles per second while looping
  int burst = 10;                              // particles sent at once by Play
  int maxParticles = 200;                      // the pool; no more live at once
  glm::vec2 lifetime{0.5f, 1.0f};              // seconds, random in range
  glm::vec2 speed{1.0f, 2.0f};                 // metres per second, random in range
  glm::vec2 size{0.1f, 0.2f};                  // metres across at birth, random in range
  float endSize = 1.0f;                        // size at death as a multiple of birth size
  glm::vec4 startColor{1.0f};                  // colour at birth
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at death; alpha 0 fades out
  float gravity = 0.0f;                        // multiples of 9.81 m/s^2 pulling down
  float drag = 0.0f;                           // share of speed lost per second
  float spread = 20.0f;                        // cone half-angle in degrees; 180 is all round
  EmitterShape shape = EmitterShape::Cone;
  glm::vec3 boxSize{1.0f};                     // for Box, metres
  float stretch = 0.0f;                        // seconds of velocity drawn as a streak (rain, sparks)
  bool additive = false;                       // glows (flash, sparks) rather than covering

  static ParticleSettings Preset(ParticlePreset preset);
};
