/*
 * Turns a shot's end points, or a struck collider, into something seen and heard. Tracers and
 * impacts both make sure the pool exists, take the slot under a cursor and move the cursor on, so
 * the oldest slot is the next to be reused. The struck object's tag picks a surface, whose number
 * then indexes the sounds, the emitters and the impact cursors alike.
 */
#include "platform/kit/WeaponEffects.h"

#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TracerLine.h"

namespace {

// Indexed by the number of the Surface, so the order must follow the enum, and a new surface needs
// an entry here before MakePools reads it.
constexpr const char* kSurfaceSound[] = {"impact_concrete", "impact_dirt", "impact_metal",
                                         "impact_wood",     "impact_stone", "impact_flesh"};

ParticleSettings PuffFor(WeaponEffects::Surface s) {
  switch (s) {
    case WeaponEffects::Surface::Flesh: return ParticleSettings::Preset(ParticlePreset::Blood);
    case WeaponEffects::Surface::Metal: return ParticleSettings::Preset(ParticlePreset::Sparks);
    default: return ParticleSettings::Preset(ParticlePreset::Dust);
  }
}

}  // namespace

// The match is exact and case-sensitive; an empty or unknown tag counts as concrete.
WeaponEffects::Surface WeaponEffects::SurfaceOf(const std::string& tag) {
  if (tag == "Flesh") return Surface::Flesh;
  if (tag == "Metal") return Surface::Metal;
  if (tag == "Wood") return Surface::Wood;
  if (tag == "Dirt" || tag == "Terrain") return Surface::Dirt;
  if (tag == "Stone") return Surface::Stone;
  return Surface::Concrete;
}

void WeaponEffects::OnStarted() { MakePools(); }

void WeaponEffects::MakePools() {
  // Start and every effect call come through here, so a shot fired before OnStarted still finds
  // its pool and later calls cost one test.
  if (made_) return;
  made_ = true;
  World& w = world();
  GameObject* holder = w.Create("ShotEffects", &transform());
  holder->layer = 0;  // drawn by the world camera, not the weapon camera
  for (auto& tracer : tracers_) {
    GameObject* o = w.Create("Tracer", &holder->transform());
    tracer = o->AddComponent<TracerLine>();
  }
  const AudioSystem* audio = w.system<AudioSystem>();
  for (size_t s = 0; s < impacts_.size(); ++s) {
    // Without an audio system the clips stay null and impacts show their puff in silence.
    if (audio) sounds_[s] = audio->bank().Get(kSurfaceSound[s]);
    for (Impact& impact : impacts_[s]) {
      GameObject* o = w.Create("Impact", &holder->transform());
      impact.emitter = o->AddComponent<ParticleEmitter>(PuffFor(static_cast<Surface>(s)));
      AudioSource* source = o->AddComponent<AudioSource>();
      source->spatial = true;
      source->minDistance = 2.0f;
      impact.audio = source;
    }
  }
}

void WeaponEffects::ShowTracer(const glm::vec3& from, const glm::vec3& to) {
  MakePools();
  TracerLine* tracer = tracers_[static_cast<size_t>(nextTracer_)].get();
  // The cursor moves on even if this tracer is gone, so a lost slot costs one streak and not all
  // later ones.
  nextTracer_ = (nextTracer_ + 1) % kTracers;
  if (!tracer) return;
  tracer->Show(from, to);
  ++tracersShown_;
}

void WeaponEffects::BulletTracer(const glm::vec3& origin, const glm::vec3& direction, float distance) {
  const float length = glm::length(direction);
  if (length < 1e-5f) return;
  // The direction need not be unit length: (0, 0, 2) with distance 10 still ends 10 metres away.
  // Zero or a negative distance means no hit.
  ShowTracer(origin, origin + direction / length * (distance > 0.0f ? distance : tracerLength));
}

void WeaponEffects::ImpactEffects(const Collider* collider, const glm::vec3& point, bool npcAttack, bool melee,
                                  const glm::vec3& normal) {
  if (!collider) return;
  MakePools();
  const Surface surface = SurfaceOf(collider->gameObject().tag);
  const size_t s = static_cast<size_t>(surface);
  // Each surface has its own ring: a seventh metal hit reuses the first metal puff and leaves the
  // dirt ones alone.
  Impact& impact = impacts_[s][static_cast<size_t>(nextImpact_[s])];
  nextImpact_[s] = (nextImpact_[s] + 1) % kImpacts;
  ++impactsShown_;
  ParticleEmitter* emitter = impact.emitter.get();
  if (!emitter) return;
  Transform& t = emitter->transform();
  // A zero normal falls back to straight up, which keeps the rotation below defined.
  const glm::vec3 up = glm::length(normal) > 0.5f ? normal : glm::vec3(0, 1, 0);
  t.SetPosition(point + up * 0.02f);
  // The up hint must not run parallel to the facing direction, so a floor or ceiling, with y near
  // 1 or -1, takes the X axis instead.
  t.SetRotation(Transform::LookRotation(up, std::abs(up.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
  // A blade makes a smaller mess than a bullet; enemy hits are quieter, being far off.
  emitter->Emit(melee ? emitter->settings.burst / 2 : emitter->settings.burst);
  if (AudioSource* source = impact.audio.get(); source && sounds_[s]) source->PlayOneShot(sounds_[s], npcAttack ? 0.5f : 0.8f);
}
