#pragma once
// The weapon of every NPC: its brain decides when to attack and calls `Fire`; a burst of shots
// follows, each an instant ray with a random aim error (damage by the struck layer, a push,
// a tracer, an impact and, on the player, the damage indicator) or a pooled projectile. Its
// damage per shot comes from the scene variant's markers. It also steers the upper-body aim
// solver toward the target and shows the muzzle flash.
#include <array>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/physics/RayHit.h"

class AimSolver;
class AudioClip;
class AudioSource;
class MeshRenderer;
class NpcBrain;
class ParticleEmitter;
class Walker;
class WeaponEffects;

class NPCAttack : public Component {
 public:
  Ref<NpcBrain> AIComponent;                  // the brain on this object; found when enabled
  Ref<WeaponEffects> WeaponEffectsComponent;  // the player's weapon effects: tracers and impacts
  Ref<Walker> FPSWalker;                      // the player's walker: crouch and prone
  Ref<GameObject> playerObj;                  // the player, from the main camera's controller
  Transform* myTransform = nullptr;           // this NPC
  glm::vec3 targetPos{0.0f};                  // aim point of the current shot
  float inaccuracy = 0.5f;                    // largest random offset of the aim point per axis, metres
  float fireRate = 0.097f;                    // seconds between shots of a burst
  int32_t burstShots = 0;                     // shots per burst before the random extra
  int32_t randomShots = 0;                    // the random extra is drawn from [0, randomShots)
  float force = 20.0f;                        // push on a struck body
  float damage = 10.0f;                       // base damage of a shot; set from the scene variant when enabled
  bool isMeleeAttack = false;                 // a blow, not a shot: the player and the impact are told
  float damageAmt = 0.0f;                     // damage of the current shot
  bool doneShooting = true;                   // no burst in progress
  int32_t shotsFired = 0;                     // shots of the current burst
  bool randBurstState = false;                // the random extra of this burst has been drawn
  int32_t randShotsAmt = 0;                   // random extra shots, kept until the next draw
  bool shooting = false;                      // a shot left less than fireRate ago
  bool reloading = false;                     // while set, Fire shoots nothing
  bool mFlashState = false;                   // a shot waits for its muzzle flash
  glm::vec3 rayOrigin{0.0f};                  // origin of the current shot ray
  glm::vec3 targetDir{0.0f};                  // unit direction of the current shot ray
  std::vector<RayHit> hits;                   // every hit of the current shot ray, nearest first
  bool hitObject = false;                     // the shot struck something other than this NPC
  Ref<MeshRenderer> muzzleFlash;              // flash mesh shown briefly per shot; optional
  Ref<ParticleEmitter> customMuzzleFlash;     // played per shot; optional
  Ref<GameObject> muzzleFlashTransform;       // where tracers start; the flash's object
  bool useRaycast = false;                    // instant ray shots; false: projectiles
  Ref<GameObject> bulletDirection;            // muzzle of projectile shots (position and forward)
  float bulletForce = 120.0f;                 // projectile speed
  float Error = 1.0f;                         // spread model
  float _additionalError = 0.1f;              // spread model
  float _errorMultiplier = 0.1f;              // spread model
  glm::vec3 aimOffset{0.0f};                  // extra projectile rotation, Euler degrees
  std::shared_ptr<const AudioClip> firesnd;   // the shot's sound
  float fireVolume = 0.0f;                    // volume scale of the shot's sound
  float fireFxRandPitch = 0.86f;              // lowest random pitch of the shot's sound
  Ref<AudioSource> aSource;                   // on this NPC
  Ref<AimSolver> AimIKComponent;              // bends the upper body toward the target; optional
  float IKAimHeight = 1.0f;                   // height above the target's feet the solver aims at
  float smoothIKShiftSpeed = 0.0001f;         // change of the solver weight per frame
  float minTargetDistanceForIK = 1.0f;        // the solver rests when the target is nearer
  float shootStartTime = 0.0f;                // game time of the last shot
  Ref<GameObject> AIMIK;                      // marks the solver's aim point; made when enabled
  float IKSolverValue = 0.0f;                 // solver weight now, 0..1
  bool enableIK = false;                      // the solver is steering toward the target
  float distance = 0.0f;                      // from this NPC to its target

  // The scene variants' rows, in the order they are read, a later active row overriding: the
  // marksmen's variants, then one row per environment marker. Any marker of a row selects it.
  static constexpr size_t kMarkerRowCount = 8;
  static constexpr std::array<std::array<std::string_view, 4>, kMarkerRowCount> kMarkerRows{{
      {"Sniper", "Sniper1", "Sniper2", "Sniper3"}, {"Environ1"}, {"Environ2"}, {"Environ3"},
      {"Environ4"}, {"Environ5"}, {"Environ6"}, {"Environ7"},
  }};
  using MarkerDamage = std::array<std::optional<float>, kMarkerRowCount>;  // per row; none leaves `damage`
  MarkerDamage markerDamage;                  // from the data file; read when enabled

  void Fire();
  void FireOneShot();
  void SpawnBullet();
  glm::vec3 calculateRaycastDirection() const;

  // The spread model both enemy weapons share: `forward` turned by two small random angles.
  static glm::vec3 SpreadDirection(const glm::vec3& forward, float error, float additionalError, float errorMultiplier);
  // A projectile's pose: looking along `direction`, then turned by `aimOffset` in its own frame.
  static glm::quat ProjectileRotation(const glm::vec3& direction, const glm::vec3& aimOffset);
  // The scene variant's damage: the markers' rows in order, a later active row with a damage
  // winning.
  static float DamageForMarkers(float current, const MarkerDamage& rowDamage,
                                const std::function<bool(std::string_view marker)>& isActive);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnAfterFrame() override;
  void OnDestroyed() override;

 private:
  void FindParts();
  void SteerAimSolver(AimSolver& solver);
  bool TargetQualifies() const;
  bool TargetIsNpc() const;
  void AimAtTarget();
  void CastShot();
  void StrikeHit(const RayHit& hit);
  bool PooledImpact(const RayHit& hit) const;
  void DamageByLayer(GameObject& struck);
  void DamagePlayer(GameObject& struck, bool showIndicator);
  void ShowDamageIndicator() const;
  void PlayShotSound();
};
