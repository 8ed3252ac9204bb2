#pragma once
// One weapon of the player: its ammunition and clip, its reload routine ("Reload"), its rate
// of fire, and its shots: hit-scan rays through the physics world with spread and recoil,
// damage by hit zone and a push, muzzle flash, tracers and impacts; pellets for the shotgun, a
// short reach for the knife, a thrown grenade for grenades. It carries the values the arsenal
// reads and writes, the weapon record it stands for (opaque, for the game to compare) and calls
// the game at the kit's hook points: each shot, each reload, the sniper kill shot and auto-fire.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/DamageInfo.h"
#include "platform/kit/WeaponHandling.h"
#include "platform/kit/WeaponTuning.h"
#include "types/WeaponType.h"

class Animator;
class AudioClip;
class AudioSource;
class Camera;
class CameraControl;
class DamageReceiver;
class InputReader;
class Ironsights;
class Light;
class LookController;
class MeshRenderer;
class ParticleEmitter;
class PlayerController;
class Walker;
class WeaponEffects;
struct RayHit;

class WeaponController : public Component {
 public:
  // What the arsenal reads and writes
  bool haveWeapon = false;               // the player carries this weapon
  bool cycleSelect = true;               // takes part in cycling and ordinary selection
  bool droppable = true;                 // can be dropped
  bool addsToTotalWeaps = true;          // counts toward the arsenal's total
  int weaponNumber = 0;                  // slot number: index in the arsenal's order
  int ammo = 0;                          // carried rounds outside the clip (grenades: grenades left)
  int maxAmmo = 0;                       // what a full restock gives
  int bulletsPerClip = 0;                // clip size
  int bulletsToReload = 0;               // rounds one reload step loads: the clip, or one shell
  int bulletsReloaded = 0;               // rounds loaded so far in the running reload
  bool dropWillDupe = false;             // dropping would leave a second copy lying about
  std::string weaponDropObj;             // prefab of the pickup a drop leaves; empty: none
  Ref<GameObject> muzzleFlash;           // the flash object at the muzzle, with its renderer
  Ref<ParticleEmitter> caseEjector;      // throws a spent case out of the port with each shot; optional
  bool useLight = false;                 // carries a lamp that is switched off when put away
  Ref<MeshRenderer> lightConeMesh;       // the lamp's visible cone
  Ref<Light> spotlightObj;               // the lamp
  Ref<Light> pointLightObj;              // its glow
  bool verticalWeapon = false;           // long weapon held upright: larger switch dip
  bool offhandThrow = false;             // taken back after an off-hand grenade
  bool sprintAnimState = false;          // sent to its sprint pose
  bool sprintState = false;              // in its sprint pose
  glm::vec3 gunAngleTarget{0.0f};        // extra weapon angles the pose eases to, degrees
  Ref<Animator> weaponAnimator;          // poses of the weapon ("Ready", "Switch", ...)
  Ref<Animator> cameraAnimator;          // the main camera's ("CamSwitch", "CamIdle")

  // What the weapon is
  WeaponType weaponType = WeaponType::Assault;   // the game's class of weapon (auto-fire, bullet camera)
  WeaponHandling handling = WeaponHandling::SemiAuto;
  const void* weaponRecord = nullptr;    // the game's weapon record; compared, never read
  std::string displayName;               // for logs and the pickup label

  // Handling
  float fireRate = 0.3f;                 // seconds between shots
  float reloadTime = 2.0f;               // seconds per reload step
  float damage = 30.0f;                  // per ray (per pellet for the shotgun)
  float force = 2.0f;                    // push on a struck body, newton-seconds
  float range = 600.0f;                  // metres a ray reaches
  int projectileCount = 1;               // rays per shot
  float shotSpread = 1.5f;               // degrees off the aim from the hip
  float aimSpread = 0.3f;                // degrees off the aim while zoomed
  float hipSpreadPerStability = 2.5f;    // the kit's spread shape: hip degrees per unit of stability
  float aimSpreadPerStability = 0.5f;    // and aimed degrees per unit of stability
  float spreadPerShot = 0.4f;            // degrees each shot adds while firing
  float maxSpread = 4.0f;                // the most firing adds
  float spreadRecovery = 6.0f;           // degrees per second the bloom settles
  float recoilUp = 1.0f;                 // degrees the view kicks up per shot
  float recoilSide = 0.4f;               // degrees it may kick sideways
  float zoomFov = 45.0f;                 // field of view while zoomed
  bool scoped = false;                   // zooming looks through a scope overlay
  float headDamageMultiplier = 2.0f;     // a head hit hurts this much more
  float readyTime = 0.35f;               // seconds after being taken into hand before it fires
  int autoShootFrequency = 2;            // auto-fire looks every this many frames
  glm::vec3 hipPosition{0.2f, -0.24f, -0.55f};   // in the weapon camera's space
  glm::vec3 aimPosition{0.0f, -0.12f, -0.45f};   // down the sights

  // Thrown weapons
  float throwSpeed = 15.0f;              // metres per second out of the hand
  float minPullTime = 0.3f;              // the pin is pulled for at least this long
  float fuseTime = 3.0f;                 // seconds from the throw to the blast
  float blastRadius = 7.0f;              // metres the blast hurts within
  float blastDamage = 150.0f;            // at the centre; less towards the edge
  float blastForce = 14.0f;              // push at the centre, newton-seconds

  // Sounds; from the sound bank when not set
  std::shared_ptr<const AudioClip> fireSnd;
  std::shared_ptr<const AudioClip> reloadSnd;
  std::shared_ptr<const AudioClip> emptySnd;
  std::shared_ptr<const AudioClip> readySnd;
  std::string fireSoundName = "shot_assault_rifle";  // bank clip used for fireSnd

  // Bullet camera
  Ref<GameObject> finalBulletPoint;      // where the bullet camera's bullet leaves
  Ref<GameObject> fakeScope;             // shown instead of the gun meshes during the flight
  Ref<GameObject> gunMeshes;             // the weapon's model, hidden during the flight

  // The arsenal takes the weapon into hand. After the first 2 s of a level it plays the ready
  // sound and the "Ready" pose, except for a weapon back from an off-hand throw and, for the
  // pose, while an off-hand throw is active.
  void InitializeWeapon(bool offhandThrowActive = false);
  // Takes the game's numbers for this weapon, once, before the mission starts: damage, rate,
  // a full clip, the carried rounds, the zoom and the spread its stability gives.
  void Tune(const WeaponTuning& tuning);
  const WeaponTuning& tuning() const { return tuning_; }
  // Pulls the trigger once: false when nothing was fired (not ready, empty, too soon).
  bool Fire();
  void StartReload();
  // Stops the running "Reload" routine; the rounds loaded so far stay loaded.
  void StopReload();
  bool reloading() const { return reloading_; }
  // Drops a pulled grenade pin or a charged shot without the neutral pose.
  void CancelPull();
  // Shows the gun (true) or hides its meshes and shows the fake scope (false).
  void SwitchScopeMesh(bool showGun);
  void UpdateAmmoText();
  const std::string& ammoText() const { return ammoText_; }
  bool ready() const;                    // in hand, alive, not switching, not in bullet mode
  bool pulling() const { return pulling_; }
  int bulletsLeft() const { return bulletsLeft_; }      // rounds in the clip
  // Loads the clip at once, without a reload (a respawn's full clip, a test's set-up); kept
  // within 0 and `bulletsPerClip`, the carried rounds untouched.
  void SetBulletsLeft(int rounds);
  bool shooting() const { return shooting_; }          // fired within the last `fireRate` seconds
  bool bulletMode() const { return bulletMode_; }      // a slow-motion kill shot is being shown
  float currentSpread() const;           // degrees off the aim the next shot may go
  float lastShotTime() const { return lastShotTime_; }
  int shotsFired() const { return shotsFired_; }
  Camera* aimCamera() const;             // the main camera the shots leave from

  void OnCreated() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnAfterFrame() override;

 private:
  void Bind();
  void ReadTrigger();
  void FollowSprint();
  bool UsesClip() const;
  void FireRays();
  void FireRay(const glm::vec3& origin, const glm::vec3& direction);
  void Strike(const RayHit& hit, const glm::vec3& direction);
  bool TryKillShot(const RayHit& hit, DamageReceiver& receiver, const DamageInfo& info);
  void ThrowGrenade();
  void AutoFireCheck();
  void Flash();
  glm::vec3 Spread(const glm::vec3& direction, float degrees) const;
  Routine Reload();
  Routine SlowBulletKill(RayHit hit, Ref<GameObject> target, DamageInfo info);
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);

  Ref<PlayerController> player_;
  Ref<InputReader> input_;
  Ref<LookController> look_;
  Ref<Walker> walker_;
  Ref<Ironsights> ironsights_;
  Ref<CameraControl> cameraControl_;
  Ref<Camera> camera_;
  Ref<WeaponEffects> effects_;
  Ref<AudioSource> audio_;
  int bulletsLeft_ = 0;                  // rounds in the clip
  bool shooting_ = false;                // fired within the last `fireRate` seconds
  bool bulletMode_ = false;              // a slow-motion kill shot is being shown
  RoutineHandle reloadRoutine_;          // the running "Reload"
  bool reloading_ = false;
  bool pulling_ = false;                 // a grenade's pin is out
  float pullStart_ = 0.0f;               // game time the pull began
  float nextShotTime_ = 0.0f;            // game time the next shot may leave
  float lastShotTime_ = -1000.0f;        // game time of the last shot
  float readyAt_ = 0.0f;                 // game time it may first fire after being taken up
  float bloom_ = 0.0f;                   // degrees firing added to the spread
  float flashUntil_ = 0.0f;              // game time the muzzle flash hides again
  int shotsFired_ = 0;                   // since created
  int autoShootFrame_ = 0;               // frames counted towards the auto-fire check
  WeaponTuning tuning_;                  // what the game's data gave, as given
  std::string ammoText_;                 // "clip / ammo"
};
