/*
 * Spawns particles and ages, moves and removes them step by step, all in world space. OnFrame
 * passes the frame's time to Simulate, which first advances and culls the live particles, then
 * turns the stream's rate into a whole count for Emit. Play also goes through Emit for its burst,
 * so the pool limit and the active check hold for both. ColorOf and SizeOf derive a particle's
 * look from its age and store nothing.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
constexpr float kGravity = 9.81f;
}

float ParticleEmitter::NextUnit() {
  // Xorshift never leaves zero, so the low bit is forced on; a non-zero state then never returns
  // to zero and this seeds only once.
  if (randomState_ == 0) randomState_ = reinterpret_cast<uintptr_t>(this) | 1u;
  // xorshift64*: small, fast and good enough for where a spark flies.
  randomState_ ^= randomState_ >> 12;
  randomState_ ^= randomState_ << 25;
  randomState_ ^= randomState_ >> 27;
  // The top 24 bits fit a float exactly, so the result cannot round up to 1.
  return static_cast<float>((randomState_ * 2685821657736338717ull) >> 40) / static_cast<float>(1ull << 24);
}

glm::vec3 ParticleEmitter::RandomDirection(const glm::vec3& forward, const glm::vec3& up, const glm::vec3& right) {
  const float spread = glm::radians(std::clamp(settings.spread, 0.0f, 180.0f));
  // Uniform over the spherical cap around forward.
  const float cosTheta = 1.0f - NextUnit() * (1.0f - Portable::Cos(spread));
  // Rounding can push the difference just below zero, which would make the root NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = glm::two_pi<float>() * NextUnit();
  return forward * cosTheta + (right * Portable::Cos(phi) + up * Portable::Sin(phi)) * sinTheta;
}

void ParticleEmitter::Emit(int count) {
  if (!gameObject().activeInHierarchy()) return;
  const Transform& t = transform();
  const glm::vec3 origin = t.position(), forward = t.forward(), up = t.up(), right = t.right();
  const int room = settings.maxParticles - static_cast<int>(particles_.size());
  // A full pool gives a room of zero or less and the loop is skipped; particles that do not fit
  // are dropped, not queued.
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    glm::vec3 position = origin;
    if (settings.shape == EmitterShape::Box) {
      const glm::vec3 local = (glm::vec3(NextUnit(), NextUnit(), NextUnit()) - 0.5f) * settings.boxSize;
      position += right * local.x + up * local.y - forward * local.z;
    }
    const glm::vec3 velocity = RandomDirection(forward, up, right) * InRange(settings.speed);
    // The lifetime floor keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
    particles_.push_back({position, velocity, 0.0f, std::max(InRange(settings.lifetime), 1e-3f),
                          InRange(settings.size) * sizeScale});
  }
}

void ParticleEmitter::Play() {
  playing_ = settings.looping;
  pendingEmission_ = 0.0f;
  Emit(settings.burst);
}

void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() {
  particles_.clear();
  pendingEmission_ = 0.0f;
}

glm::vec4 ParticleEmitter::ColorOf(const Particle& p) const {
  return glm::mix(settings.startColor, settings.endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  return p.size * glm::mix(1.0f, settings.endSize, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0.0f) return;
  if (!particles_.empty()) {  // most emitters wait idle most frames
    const glm::vec3 pull{0.0f, -kGravity * settings.gravity * dt, 0.0f};
    const float keep = Portable::Exp(-std::max(settings.drag, 0.0f) * dt);  // the same slowing whatever the step
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity = (p.velocity + pull) * keep;
      p.position += p.velocity * dt;
    }
    // Culling before the stream emits frees room for this step's new particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (!playing_) return;
  pendingEmission_ += settings.rate * dt;
  // At 8 a second and 60 frames a second each frame owes 0.133: the eighth reaches 1.067, sends
  // one and carries 0.067 on.
  const int due = static_cast<int>(pendingEmission_);
  pendingEmission_ -= static_cast<float>(due);
  Emit(due);
}

void ParticleEmitter::OnEnabled() {
  if (playOnEnable) Play();
}

void ParticleEmitter::OnFrame() { Simulate(Time::deltaTime()); }
