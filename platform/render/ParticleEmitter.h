#pragma once
// Sends out camera-facing particles in bursts or a steady stream and moves them each frame in
// world space (game time, so slow motion slows them too). Play sends a burst and, when
// looping, keeps emitting until Stop. Each emitter has its own random numbers, so effects
// never disturb the game's seeded sequence.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/ParticleSettings.h"

struct Particle {
  glm::vec3 position;  // world
  glm::vec3 velocity;  // world, metres per second
  float age;           // seconds lived
  float lifetime;      // seconds it will live
  float size;          // metres across at birth
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() = default;
  explicit ParticleEmitter(const ParticleSettings& s) : settings(s) {}

  ParticleSettings settings;   // what it emits
  float sizeScale = 1.0f;      // scales every new particle's size (a scene's particle scaler sets it)
  bool playOnEnable = false;   // start playing as soon as it is enabled

  void Play();                 // a burst now; and a stream if looping
  void Stop();                 // no new particles; live ones finish their lives
  void Clear();                // every particle gone at once
  void Emit(int count);        // extra particles now, playing or not
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Colour and size of a particle now, from the settings' over-life curves.
  glm::vec4 ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Simulate(float dt);     // what each frame does; tests step it directly
  void OnEnabled() override;
  void OnFrame() override;

 private:
  float NextUnit();            // uniform in [0, 1)
  float InRange(glm::vec2 range) { return range.x + (range.y - range.x) * NextUnit(); }
  glm::vec3 RandomDirection(const glm::vec3& forward, const glm::vec3& up, const glm::vec3& right);

  std::vector<Particle> particles_;  // live particles, in no order
  bool playing_ = false;             // emitting a stream
  float pendingEmission_ = 0.0f;     // fraction of a particle owed by the stream
  uint64_t randomState_ = 0;         // seeded from the component's address on first use
};
