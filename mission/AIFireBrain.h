#pragma once
// A stand-alone burst shooter placed in a scene (a turret, a gunner in a window): once scene
// events start it, it fires bursts of pooled projectiles from its muzzle along the muzzle's
// aim with the enemies' spread, with no target of its own, and stops when its bursts are done
// or a scene event stops it.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class AudioSource;
class ImpactsPoolManager;
class ParticleEmitter;

class AIFireBrain : public Component {
 public:
  float burstWait = 0.0f;                          // seconds before each burst
  float fireRate = 0.1f;                           // seconds between shots of a burst
  float Error = 1.0f;                              // spread model
  float _additionalError = 0.1f;                   // spread model
  float _errorMultiplier = 0.1f;                   // spread model
  int32_t minBurstSequences = 1;                   // bursts per run, drawn from [min, max)
  int32_t maxBursetSequences = 2;                  // upper bound, excluded; equal bounds give that number
  float FireTime = 5.0f;                           // a burst lasts while its fire time is at most this
  float burstEndwait = 2.0f;                       // pause between bursts, seconds
  float bulletForce = 300.0f;                      // projectile speed
  Ref<GameObject> rayDirection;                    // muzzle: where projectiles start and which way they aim
  bool isContinuousFiring = false;                 // goes on to further bursts after the first
  glm::vec3 aimOffset{0.0f};                       // extra projectile rotation, Euler degrees
  Ref<ParticleEmitter> shootParticle;              // played per shot; optional
  Ref<AudioSource> shootSound;                     // its clip is the shot's sound
  bool isFiringNow = false;                        // a run is in progress
  Ref<ImpactsPoolManager> impactsSpawnnerManager;  // source of projectiles and shot sounds; taken when started
  RoutineHandle burstSequencesRoutine;             // the run started last; kept after it ends
  bool executingFireSequence = false;              // a burst is being executed

  // Scene events start and stop it.
  void StartFiring();
  void ExitSequences();
  Routine Fire();
  glm::vec3 calculateRaycastDirection() const;

  void OnStarted() override;
  void OnFrame() override;

 private:
  void ShootOne();
};
