/*
 * Counts damage down and, once no hit points remain, replaces the object with a short-lived puff
 * and sound.
 */
#include "platform/kit/Breakable.h"

#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleEmitter.h"

void Breakable::ApplyDamage(float damage) {
  // Hits after the break stop here, so there is one puff, and negative damage cannot add hit
  // points.
  if (broken_ || damage <= 0.0f) return;
  hitPoints -= damage;
  if (hitPoints <= 0.0f) Break();
}

void Breakable::Break() {
  broken_ = true;
  // Trims overkill: 20 points less a hit of 25 would otherwise report -5.
  hitPoints = 0.0f;
  // The splinters outlive the object by a moment, on an object of their own.
  GameObject* puff = world().Create("BreakPuff");
  puff->transform().SetPosition(transform().position());
  ParticleSettings splinters = ParticleSettings::Preset(ParticlePreset::Dust);
  splinters.burst = 16;
  puff->AddComponent<ParticleEmitter>(splinters)->Play();
  if (const AudioSystem* audio = world().system<AudioSystem>()) {
    AudioSource* crack = puff->AddComponent<AudioSource>();
    crack->spatial = true;
    crack->minDistance = 3.0f;
    crack->PlayOneShot(audio->bank().Get(breakSound));
  }
  world().Destroy(puff, 2.0f);
  world().Destroy(&gameObject());
}
