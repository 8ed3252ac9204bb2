#pragma once
// The visible and audible side of shots: tracers, impact puffs by surface (dust, sparks,
// blood, splinters) with their sounds, and the muzzle smoke. The pieces are made once when it
// starts and reused in a ring, so firing allocates nothing. The enemies' shots use it too.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class AudioClip;
class AudioSource;
class Collider;
class ParticleEmitter;
class TracerLine;

class WeaponEffects : public Component {
 public:
  static constexpr int kTracers = 12;
  static constexpr int kImpacts = 6;
  enum class Surface { Concrete, Dirt, Metal, Wood, Stone, Flesh, Count };

  float tracerLength = 80.0f;  // metres a tracer with no hit is drawn

  // A streak from `origin` along `direction` to `distance` metres (or the tracer length).
  void BulletTracer(const glm::vec3& origin, const glm::vec3& direction, float distance = -1.0f);
  void ShowTracer(const glm::vec3& from, const glm::vec3& to);
  // A puff and a sound where a shot struck; the surface comes from the struck object's tag.
  void ImpactEffects(const Collider* collider, const glm::vec3& point, bool npcAttack, bool melee,
                     const glm::vec3& normal);
  static Surface SurfaceOf(const std::string& tag);
  int impactsShown() const { return impactsShown_; }
  int tracersShown() const { return tracersShown_; }

  void OnStarted() override;

 private:
  struct Impact {
    Ref<ParticleEmitter> emitter;
    Ref<AudioSource> audio;
  };
  void MakePools();

  std::array<Ref<TracerLine>, kTracers> tracers_;
  std::array<std::array<Impact, kImpacts>, static_cast<size_t>(Surface::Count)> impacts_;
  std::array<std::shared_ptr<const AudioClip>, static_cast<size_t>(Surface::Count)> sounds_;
  int nextTracer_ = 0;
  std::array<int, static_cast<size_t>(Surface::Count)> nextImpact_{};
  int impactsShown_ = 0;   // since started
  int tracersShown_ = 0;
  bool made_ = false;
};
