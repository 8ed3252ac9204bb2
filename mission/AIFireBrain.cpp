/*
 * Runs timed bursts of pooled projectiles as a routine. StartFiring launches Fire, which waits,
 * calls ShootOne at intervals, and then either ends after one burst or goes on to the number
 * drawn. OnFrame starts a run only when executingFireSequence is set and no routine handle is
 * held, while ExitSequences stops the run started last.
 */
#include "mission/AIFireBrain.h"

#include "mission/ImpactsPoolManager.h"
#include "mission/NPCAttack.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/kit/EnemyProjectile.h"
#include "platform/render/ParticleEmitter.h"
#include "types/ImpactObjects.h"

namespace {

constexpr float kProjectileReach = 500.0f;  // metres a projectile flies

}  // namespace

void AIFireBrain::OnStarted() { impactsSpawnnerManager = ImpactsPoolManager::instance; }

void AIFireBrain::OnFrame() {
  // A burst was asked for while no run had been started: begin one.
  if (executingFireSequence && !burstSequencesRoutine) burstSequencesRoutine = StartRoutine(Fire());
}

void AIFireBrain::StartFiring() {
  isFiringNow = true;
  // A run already going is left to go on beside the new one.
  burstSequencesRoutine = StartRoutine(Fire());
}

void AIFireBrain::ExitSequences() {
  if (!burstSequencesRoutine) return;
  StopRoutine(burstSequencesRoutine);
  executingFireSequence = false;
}

Routine AIFireBrain::Fire() {
  float t = 0.0f;
  // The upper bound is excluded, so the defaults 1 and 2 give one burst.
  const int bursts = Random::Range(minBurstSequences, maxBursetSequences);
  for (int i = 1;; ++i) {
    // Tested before firing, so a draw of 0 ends the run without a shot.
    if (i > bursts) {
      isFiringNow = false;
      executingFireSequence = false;
      co_return;
    }
    executingFireSequence = true;
    co_await Seconds{burstWait};
    // The bound is included: with fireRate 1 and FireTime 5, t passes through 0 to 5 and six shots
    // are fired. fireRate must be above 0, or t never grows and the burst does not end.
    while (t <= FireTime) {
      co_await Seconds{fireRate};
      ShootOne();
      t += fireRate;
    }
    // A single burst leaves both flags set, so the per-frame restart does not fire again.
    if (!isContinuousFiring) co_return;
    // The last burst skips this pause, so the run ends straight after it.
    if (i < bursts) co_await Seconds{burstEndwait};
    t = 0.0f;
  }
}

// Without a muzzle the spread is applied around this object's own forward.
glm::vec3 AIFireBrain::calculateRaycastDirection() const {
  const GameObject* muzzle = rayDirection.get();
  const glm::vec3 forward = muzzle ? muzzle->transform().forward() : transform().forward();
  return NPCAttack::SpreadDirection(forward, Error, _additionalError, _errorMultiplier);
}

void AIFireBrain::ShootOne() {
  // Without a pool the particle still plays, but there is no projectile or sound.
  ImpactsPoolManager* pool = impactsSpawnnerManager.get();
  GameObject* muzzle = rayDirection.get();
  if (GameObject* bullet = pool && muzzle ? pool->GetPrefab(static_cast<int>(ImpactObjects::SpawnBullet)) : nullptr) {
    EnemyProjectile* projectile = bullet->GetComponentInChildren<EnemyProjectile>(true);
    if (projectile) {
      projectile->damageSender = muzzle;
      projectile->speed = bulletForce;
      projectile->fromBehind = 0.0f;  // the pool's copy may last have flown for a gunner
    }
    bullet->transform().SetPositionAndRotation(muzzle->transform().position(),
                                               NPCAttack::ProjectileRotation(calculateRaycastDirection(), aimOffset));
    bullet->SetActive(true);
    if (projectile) {
      projectile->maxDistance = kProjectileReach;
      // Read back from the rotation set above, so the spread and aimOffset both carry into the
      // flight.
      projectile->direction = bullet->transform().forward();
      projectile->destroyTime = 0.0f;
    }
  }
  if (ParticleEmitter* particle = shootParticle.get()) particle->Play();
  GameObject* voice = pool ? pool->GetPrefab(static_cast<int>(ImpactObjects::AudioSources)) : nullptr;
  if (!voice) return;
  voice->SetActive(true);
  voice->transform().SetPosition(transform().position());
  AudioSource* source = voice->GetComponentInChildren<AudioSource>();
  const AudioSource* sound = shootSound.get();
  if (!source || !sound) return;
  source->clip = sound->clip;
  source->Play();
}
