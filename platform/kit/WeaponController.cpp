/*
 * Runs one weapon: trigger, shots, reload, grenade throw and the sniper's slow-motion kill. Each
 * frame OnFrame lets the spread settle and, when ready() agrees, hands the input to ReadTrigger;
 * after the frame AutoFireCheck may pull the same trigger through Fire. Fire spends a round, sends
 * rays from the camera and then adds recoil, while Strike turns a hit into damage or leaves it to
 * SlowBulletKill. Reload and SlowBulletKill are coroutines that last many frames, so reloading_
 * and bulletMode_ tell the other methods what is under way. Bind has to find the player's
 * components first; without a camera no shot leaves the weapon.
 */
#include "platform/kit/WeaponController.h"

#include <glm/gtc/constants.hpp>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/engine/GameSpeed.h"
#include "platform/engine/Log.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/Grenade.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/LookController.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/Walker.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {

// The player's shots pass through the player and the weapon in hand.
constexpr uint32_t kShotMask = PhysicsLayers::kDefaultQueryMask & ~PhysicsLayers::Bit(PhysicsLayers::kPlayer) &
                               ~PhysicsLayers::Bit(PhysicsLayers::kPlayerSecondCollider) &
                               ~PhysicsLayers::Bit(PhysicsLayers::kFirstPersonWeapon);
constexpr int kHead = 1;                  // HitBodyType::Head
constexpr float kLevelSettleTime = 2.0f;  // the first seconds of a level take weapons up silently
constexpr float kFlashSeconds = 0.05f;

// May return null, which callers can store as it is: PlayOneShot plays nothing without a clip.
std::shared_ptr<const AudioClip> FromBank(World& world, const char* name) {
  const AudioSystem* audio = world.system<AudioSystem>();
  if (!audio || name[0] == '\0') return nullptr;  // the empty hand makes no sound
  return audio->bank().Get(name);
}

}  // namespace

void WeaponController::OnCreated() { Bind(); }

// Runs at creation and again in InitializeWeapon, so a weapon put under the player later still
// finds its links. The player's parts are looked up afresh, while animators, sounds and the audio
// source are kept once set.
void WeaponController::Bind() {
  PlayerController* p = gameObject().GetComponentInParent<PlayerController>();
  player_ = p;
  if (p) {
    GameObject& po = p->gameObject();
    input_ = po.GetComponent<InputReader>();
    look_ = po.GetComponent<LookController>();
    walker_ = po.GetComponent<Walker>();
    ironsights_ = po.GetComponent<Ironsights>();
    cameraControl_ = po.GetComponentInChildren<CameraControl>(true);
  }
  if (CameraControl* cc = cameraControl_.get()) camera_ = cc->gameObject().GetComponent<Camera>();
  effects_ = gameObject().GetComponentInParent<WeaponEffects>();
  if (!weaponAnimator) weaponAnimator = gameObject().GetComponent<Animator>();
  // Has to follow the camera lookup above, since this animator sits on the camera's object.
  if (!cameraAnimator && camera_) cameraAnimator = camera_->gameObject().GetComponent<Animator>();
  // The weapon audio is the second source of the object holding the weapons, so pausing
  // that one source silences whichever weapon is in hand.
  for (Transform* t = transform().parent(); t && !audio_; t = t->parent()) {
    const std::vector<AudioSource*> sources = t->gameObject().GetComponents<AudioSource>();
    // The climb starts at the parent, so a source on the weapon itself is passed over, and ends at
    // the first ancestor that has one.
    if (!sources.empty()) audio_ = sources.size() > 1 ? sources[1] : sources[0];
  }
  World& w = world();
  if (!fireSnd) fireSnd = FromBank(w, fireSoundName.c_str());
  if (!reloadSnd) reloadSnd = FromBank(w, "reload");
  if (!emptySnd) emptySnd = FromBank(w, "dry_fire");
  if (!readySnd) readySnd = FromBank(w, handling == WeaponHandling::Thrown ? "grenade_pin" : "click");
}

Camera* WeaponController::aimCamera() const { return camera_.get(); }

// The kinds left out hold no rounds in a clip: thrown weapons draw straight on ammo, melee and the
// empty hand use none.
bool WeaponController::UsesClip() const {
  return handling != WeaponHandling::EmptyHand && handling != WeaponHandling::Melee && handling != WeaponHandling::Thrown;
}

// The common gate for OnFrame, Fire and AutoFireCheck. It says nothing of reloading or the pause
// between shots; Fire checks those itself.
bool WeaponController::ready() const {
  if (!isActiveAndEnabled() || bulletMode_ || handling == WeaponHandling::EmptyHand) return false;
  // A time scale of zero means the game is paused; readyAt_ is when the weapon has finished coming
  // up.
  if (Time::timeScale() <= 0.0f || Time::time() < readyAt_) return false;
  if (const PlayerController* p = player_.get(); p && p->dead()) return false;
  if (const Walker* w = walker_.get(); w && w->hideWeapon) return false;
  return true;
}

float WeaponController::currentSpread() const {
  const PlayerController* p = player_.get();
  const bool aimed = p && p->zoomed;
  // Pellets keep their pattern; only single bullets tighten when aimed.
  if (projectileCount > 1) return shotSpread;
  // In degrees. A bloom of 1 widens a shot from the hip by a full degree, an aimed one by only
  // 0.3.
  return aimed ? aimSpread + bloom_ * 0.3f : shotSpread + bloom_;
}

void WeaponController::Tune(const WeaponTuning& tuning) {
  tuning_ = tuning;
  weaponType = tuning.type;
  // The tuned damage is for the whole shot: 80 over 8 pellets makes 10 each. projectileCount must
  // therefore be set before this runs.
  damage = tuning.damage / static_cast<float>(std::max(1, projectileCount));
  fireRate = tuning.fireRate;
  bulletsPerClip = tuning.clip;
  bulletsLeft_ = tuning.clip;  // it starts loaded
  // A step as large as the clip is what tells Reload to fill it in one go.
  if (handling != WeaponHandling::PumpAction) bulletsToReload = tuning.clip;  // a pump loads shell by shell
  ammo = tuning.ammo;
  maxAmmo = tuning.maxAmmo;
  zoomFov = tuning.zoomFov;
  // A larger stability value gives a wider cone, from the hip as well as aimed.
  shotSpread = tuning.stability * hipSpreadPerStability;
  aimSpread = tuning.stability * aimSpreadPerStability;
  UpdateAmmoText();
}

void WeaponController::InitializeWeapon(bool offhandThrowActive) {
  Bind();
  const float now = Time::time();
  const bool settled = Time::timeSinceLevelLoad() > kLevelSettleTime;
  readyAt_ = now + (settled ? readyTime : 0.0f);
  if (settled && !offhandThrow) {
    PlayOneShot(readySnd, 0.8f);
    if (!offhandThrowActive)
      if (Animator* a = weaponAnimator.get()) a->SetTrigger("Ready");
  }
  // Read above and cleared here, so the flag silences a single draw.
  offhandThrow = false;
  shooting_ = false;
  pulling_ = false;
  if (GameObject* flash = muzzleFlash.get()) flash->SetActive(false);
  // Someone holding the grenade key when the grenade arrives is throwing it off-hand.
  if (handling == WeaponHandling::Thrown && ammo > 0)
    if (const InputReader* in = input_.get(); in && now - in->lastGrenadeHoldTime < 0.5f) {
      // Does what a pull in Fire would do. ReadTrigger throws once the key is up, minPullTime has
      // passed and the weapon is ready.
      pulling_ = true;
      pullStart_ = now;
    }
  UpdateAmmoText();
}

// A grenade whose pin was pulled is not lost, since ammo is only taken in ThrowGrenade.
void WeaponController::OnDisabled() {
  // Put away: a reload or a pulled pin does not carry over to the next time it is drawn.
  reloading_ = false;
  reloadRoutine_ = {};
  pulling_ = false;
  shooting_ = false;
  if (GameObject* flash = muzzleFlash.get()) flash->SetActive(false);
}

void WeaponController::OnFrame() {
  const float now = Time::time();
  // Shrinks by spreadRecovery each second, so a pause between shots brings the aim back together.
  bloom_ = std::max(0.0f, bloom_ - spreadRecovery * Time::deltaTime());
  if (GameObject* flash = muzzleFlash.get(); flash && flash->activeSelf() && now >= flashUntil_) flash->SetActive(false);
  shooting_ = now < lastShotTime_ + fireRate;
  // Comes before the ready() check, so the sprint pose still follows while the weapon cannot fire.
  FollowSprint();
  if (!ready()) return;
  ReadTrigger();
}

void WeaponController::FollowSprint() {
  const Walker* w = walker_.get();
  const bool running = w && w->sprintActive;
  // Goes on only when the state changes, so the animator gets one trigger for each start or stop,
  // not one every frame.
  if (running == sprintState) return;
  sprintState = running;
  sprintAnimState = running;
  if (Animator* a = weaponAnimator.get()) a->SetTrigger(running ? "SprintBack" : "IdleForward");
  KitHooks::Of(world()).sprintPoseChanged(Time::time());
}

void WeaponController::ReadTrigger() {
  const InputReader* in = input_.get();
  if (!in) return;
  // Thrown weapons take two stages: a press pulls the pin through Fire, and letting go throws.
  if (handling == WeaponHandling::Thrown) {
    if (!pulling_) {
      if (in->firePress || in->grenadeHold) Fire();
      return;
    }
    const bool held = in->fireHold || in->grenadeHold;
    // After a quick tap the throw still comes, as soon as minPullTime is over.
    if (!held && Time::time() - pullStart_ >= minPullTime) ThrowGrenade();
    return;
  }
  if (in->reloadPress) StartReload();
  // Automatic weapons fire for as long as the trigger is held; the rest need a new press for each
  // shot.
  const bool pull = handling == WeaponHandling::Automatic ? in->fireHold : in->firePress;
  if (!pull) return;
  if (Walker* w = walker_.get()) w->CancelSprint();  // nobody shoots at a full run
  Fire();
}

// Returns true when a shot went off or a pin was pulled. A refusal has no effect, except that an
// empty clip clicks and asks for a reload.
bool WeaponController::Fire() {
  if (!ready()) return false;
  const float now = Time::time();
  if (now < nextShotTime_) return false;
  if (handling == WeaponHandling::Thrown) {
    // Takes no ammo yet; the grenade is counted when it leaves the hand.
    if (ammo <= 0 || pulling_) return false;
    pulling_ = true;
    pullStart_ = now;
    PlayOneShot(readySnd);
    return true;
  }
  if (UsesClip()) {
    // A shell-by-shell reload gives way to the trigger once a shell is in.
    if (reloading_ && bulletsToReload < bulletsPerClip && bulletsLeft_ > 0) StopReload();
    // A reload of the whole clip cannot be broken off by the trigger, even with rounds left, and
    // an empty pump waits for its first shell.
    if (reloading_) return false;
    if (bulletsLeft_ <= 0) {
      PlayOneShot(emptySnd);
      // With no spare ammo StartReload does nothing, so this wait keeps a held trigger from
      // clicking every frame.
      nextShotTime_ = now + 0.25f;
      StartReload();
      return false;
    }
    --bulletsLeft_;
  }
  nextShotTime_ = now + fireRate;
  lastShotTime_ = now;
  shooting_ = true;
  ++shotsFired_;
  KitHooks::Of(world()).shotFired();
  PlayOneShot(fireSnd);
  if (handling != WeaponHandling::Melee) Flash();
  // Goes before recoil and bloom, so a shot flies with the aim and spread the player had when
  // firing and its kick counts from the next one.
  FireRays();
  if (CameraControl* cc = cameraControl_.get()) cc->AddRecoil(recoilUp, Random::Range(-recoilSide, recoilSide));
  if (LookController* l = look_.get()) l->verticalAngle += recoilUp * 0.35f;  // the aim climbs a little for good
  bloom_ = std::min(maxSpread, bloom_ + spreadPerShot);
  UpdateAmmoText();
  if (UsesClip() && bulletsLeft_ == 0) StartReload();
  return true;
}

// Rays start at the camera, not the muzzle, so shots go where the view points. A projectileCount
// of zero still sends one ray.
void WeaponController::FireRays() {
  const Camera* cam = camera_.get();
  if (!cam) return;
  const glm::vec3 origin = cam->transform().position();
  const glm::vec3 forward = cam->transform().forward();
  const float spread = handling == WeaponHandling::Melee ? 0.0f : currentSpread();
  for (int i = 0; i < std::max(1, projectileCount); ++i) FireRay(origin, Spread(forward, spread));
}

glm::vec3 WeaponController::Spread(const glm::vec3& direction, float degrees) const {
  if (degrees <= 0.0f) return direction;
  // Uniform over the disc of the cone's base, so the centre is not favoured.
  const float angle = glm::radians(degrees) * std::sqrt(Random::Value());
  const float around = Random::Value() * glm::two_pi<float>();
  // The cross product with the up axis shrinks to nothing when looking straight up or down, so a
  // steep view uses the x axis.
  const glm::vec3 helper = std::abs(direction.y) < 0.95f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 side = glm::normalize(glm::cross(direction, helper));
  const glm::vec3 up = glm::cross(side, direction);
  const glm::vec3 offset = (side * Portable::Cos(around) + up * Portable::Sin(around)) * Portable::Tan(angle);
  return glm::normalize(direction + offset);
}

void WeaponController::FireRay(const glm::vec3& origin, const glm::vec3& direction) {
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) return;
  QueryFilter filter;
  filter.layerMask = kShotMask;
  if (const PlayerController* p = player_.get()) filter.ignoreObject = &p->gameObject();
  const auto hit = physics->RayCast(origin, direction, range, filter);
  if (handling != WeaponHandling::Melee)
    if (WeaponEffects* fx = effects_.get()) {
      // Only the drawn tracer starts at the muzzle; what is hit was settled by the ray above. A
      // weapon with no flash object starts it half a metre ahead.
      const glm::vec3 muzzle = muzzleFlash ? muzzleFlash->transform().position() : origin + direction * 0.5f;
      fx->ShowTracer(muzzle, hit ? hit->point : origin + direction * fx->tracerLength);
    }
  if (hit) Strike(*hit, direction);
}

void WeaponController::Strike(const RayHit& hit, const glm::vec3& direction) {
  GameObject& struck = hit.gameObject();
  const bool melee = handling == WeaponHandling::Melee;
  if (struck.layer != PhysicsLayers::kPlayer && struck.layer != PhysicsLayers::kPlayerSecondCollider)
    if (WeaponEffects* fx = effects_.get()) fx->ImpactEffects(hit.collider, hit.point, false, melee, hit.normal);
  // Comes before the search for a receiver, so loose objects that take no damage are pushed too.
  if (hit.body && !hit.body->isKinematic()) hit.body->AddImpulseAtPoint(direction * force, hit.point);
  DamageReceiver* receiver = FindReceiver(struck);
  if (!receiver) return;
  DamageInfo info;
  info.hitBodyType = receiver->hitBodyType();
  // With a multiplier of 3, a body shot of 30 becomes 90 on the head.
  info.damage = damage * (info.hitBodyType == kHead ? headDamageMultiplier : 1.0f);
  info.direction = direction;
  info.point = hit.point;
  info.force = force;
  info.melee = melee;
  info.fromPlayer = true;
  if (const Camera* cam = camera_.get()) info.attackerPosition = cam->transform().position();
  if (PlayerController* p = player_.get()) info.attacker = &p->gameObject();
  // When this returns true the routine deals the damage later, so dealing it here as well would
  // count the hit twice.
  if (TryKillShot(hit, *receiver, info)) return;
  receiver->ReceiveDamage(info);
}

bool WeaponController::TryKillShot(const RayHit& hit, DamageReceiver& receiver, const DamageInfo& info) {
  if (weaponType != WeaponType::Sniper || !receiver.isNpcBodyPart() || bulletMode_) return false;
  KitHooks& hooks = KitHooks::Of(world());
  if (!hooks.bulletMotion.connected() || !hooks.slowMotionAllowed()) return false;
  const float left = receiver.remainingHitPoints();
  // Only a shot that is sure to kill qualifies: 80 damage against 60 points does, against 100 it
  // does not. Less than one point left counts as already dead, as in AutoFireCheck.
  if (left < 1.0f || info.damage < left) return false;
  GameObject* owner = nullptr;
  // Asked a second time to learn the object that owns the receiver, which the routine needs to
  // find it again after the flight.
  FindReceiver(hit.gameObject(), &owner);
  Log::Info("Killed");
  StartRoutine(SlowBulletKill(hit, Ref<GameObject>(owner), info));
  return true;
}

// Takes its arguments by value, because the coroutine lives on long after Strike has returned.
Routine WeaponController::SlowBulletKill(RayHit hit, Ref<GameObject> target, DamageInfo info) {
  // Makes ready() false, so nothing can be fired until the scene is over.
  bulletMode_ = true;
  if (Animator* a = weaponAnimator.get()) a->SetEnabled(false);
  {
    Routine flight = KitHooks::Of(world()).bulletMotion(hit, *this);
    if (flight.valid()) co_await std::move(flight);
  }
  // The target may have gone during the flight, so it is looked up again before the damage is
  // dealt.
  if (GameObject* t = target.get())
    if (auto* receiver = t->GetComponent<DamageReceiver>()) {
      info.attacker = player_ ? &player_->gameObject() : nullptr;
      receiver->ReceiveDamage(info);
    }
  GameSpeed::SlowTo(0.1f);
  // Waits in real time, as the game now runs at a tenth of its speed and two game seconds would
  // last twenty.
  co_await RealSeconds{2.0};
  // Ease back from near stillness to full speed over three real seconds.
  co_await GameSpeed::RampUp(Time::deltaTime(), 3.0f);
  bulletMode_ = false;
  if (Animator* a = weaponAnimator.get()) a->SetEnabled(true);
  co_await Seconds{3.0};
}

void WeaponController::ThrowGrenade() {
  // Cleared before the checks, so the pull ends even when no grenade can be thrown.
  pulling_ = false;
  const Camera* cam = camera_.get();
  if (!cam || ammo <= 0) return;
  --ammo;
  const float now = Time::time();
  nextShotTime_ = now + fireRate;
  lastShotTime_ = now;
  ++shotsFired_;
  KitHooks::Of(world()).shotFired();
  const Transform& view = cam->transform();
  glm::vec3 carried{0.0f};
  if (const Walker* w = walker_.get()) carried = w->horizontalVelocity();
  // Starts a little ahead of the camera and below it. The speed is the view's direction times
  // throwSpeed, plus a lift of 2.5 and the player's own motion: with a throwSpeed of 14, a level
  // throw while walking forward at 4 leaves at 18.
  Grenade::Throw(world(), view.position() + view.forward() * 0.7f - view.up() * 0.1f,
                 view.forward() * throwSpeed + glm::vec3(0, 2.5f, 0) + carried, *this,
                 player_ ? &player_->gameObject() : nullptr);
  PlayOneShot(fireSnd, 0.6f);
  UpdateAmmoText();
  KitHooks::Of(world()).grenadeThrown();
}

// Puts the pin back without a throw, so no ammo is spent.
void WeaponController::CancelPull() {
  pulling_ = false;
  nextShotTime_ = std::max(nextShotTime_, Time::time());
}

// Can be called at any time: it does nothing when a reload is running, the clip is full or no
// spare ammo is left.
void WeaponController::StartReload() {
  if (!UsesClip() || reloading_ || bulletsLeft_ >= bulletsPerClip || ammo <= 0 || !isActiveAndEnabled()) return;
  reloadRoutine_ = StartRoutine(Reload());
}

// Held between empty and full: with a clip of 30, 99 becomes 30 and -1 becomes 0. The spare ammo
// is not touched.
void WeaponController::SetBulletsLeft(int rounds) { bulletsLeft_ = std::clamp(rounds, 0, bulletsPerClip); }

// Shells already loaded stay in the clip, since Reload moves them one step at a time.
void WeaponController::StopReload() {
  if (reloadRoutine_) StopRoutine(reloadRoutine_);
  reloadRoutine_ = {};
  reloading_ = false;
  if (Ironsights* sights = ironsights_.get()) sights->reloading = false;
}

Routine WeaponController::Reload() {
  reloading_ = true;
  bulletsReloaded = 0;
  if (Ironsights* sights = ironsights_.get()) sights->reloading = true;
  KitHooks::Of(world()).reloadStarted(reloadTime);
  PlayOneShot(reloadSnd);
  // The weapon's reload motion fills one reload step, however long this weapon takes.
  if (Animator* a = weaponAnimator.get()) {
    // The pace in thousandths, higher for a shorter reload: 2.5 seconds give 400. The lower limit
    // of 0.1 prevents a division by zero.
    a->SetInteger("ReloadPace", static_cast<int>(1000.0f / std::max(reloadTime, 0.1f)));
    a->SetTrigger("Reload");
  }
  const bool shellByShell = bulletsToReload < bulletsPerClip;
  do {
    co_await Seconds{reloadTime};
    // Worked out after the wait, so the rounds are moved by the counts of that moment and stopping
    // early moves none.
    const int room = bulletsPerClip - bulletsLeft_;
    // The smallest of the three keeps the clip from overfilling and ammo from going below zero.
    // With a clip of 30, 12 rounds in it and 10 spare, 10 are loaded, leaving 22 and 0.
    const int loaded = std::min({std::max(1, bulletsToReload), room, ammo});
    bulletsLeft_ += loaded;
    ammo -= loaded;
    bulletsReloaded += loaded;
    UpdateAmmoText();
    // Uses the same condition as the loop, so the sound announces a further shell and is not heard
    // after the last.
    if (shellByShell && bulletsLeft_ < bulletsPerClip && ammo > 0) PlayOneShot(reloadSnd, 0.6f);
  } while (shellByShell && bulletsLeft_ < bulletsPerClip && ammo > 0);
  reloading_ = false;
  reloadRoutine_ = {};
  if (Ironsights* sights = ironsights_.get()) sights->reloading = false;
}

void WeaponController::OnAfterFrame() { AutoFireCheck(); }

void WeaponController::AutoFireCheck() {
  // Only automatic weapons of the assault class help a thumb that cannot hold a trigger.
  if (weaponType != WeaponType::Assault || !UsesClip()) return;
  // Casts a ray only every so many frames: a frequency of 5 means each fifth, and 0 or 1 means
  // every frame.
  if (++autoShootFrame_ < std::max(1, autoShootFrequency)) return;
  autoShootFrame_ = 0;
  if (!KitHooks::Of(world()).autoShootAllowed() || !ready()) return;
  const Camera* cam = camera_.get();
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!cam || !physics) return;
  QueryFilter filter;
  if (const PlayerController* p = player_.get()) filter.ignoreObject = &p->gameObject();
  // Looks along the exact middle of the view, while Fire sends its own rays with spread, so a
  // target found here can still be missed.
  const auto hit = physics->RayCast(cam->transform().position(), cam->transform().forward(), PhysicsWorld::kUnlimited, filter);
  if (!hit) return;
  const DamageReceiver* receiver = FindReceiver(hit->gameObject());
  // Leaves alone scenery, the dead and anyone on the player's side.
  if (!receiver || !receiver->isNpcBodyPart() || receiver->remainingHitPoints() < 1.0f || receiver->faction() == Faction::Player) return;
  Fire();
  if (Walker* w = walker_.get()) w->CancelSprint();
}

void WeaponController::Flash() {
  GameObject* flash = muzzleFlash.get();
  if (!flash) return;
  flash->SetActive(true);
  // A random turn about the z axis keeps one flash from looking like the last.
  flash->transform().SetLocalRotation(Portable::AngleAxis(Random::Value() * glm::two_pi<float>(), glm::vec3(0, 0, 1)));
  // OnFrame hides the flash once this time is reached; another shot before then pushes it back.
  flashUntil_ = Time::time() + kFlashSeconds;
  if (ParticleEmitter* cases = caseEjector.get()) cases->Emit(1);
}

// Exactly one of the two is switched on at a time, the gun's meshes or the scope.
void WeaponController::SwitchScopeMesh(bool showGun) {
  if (GameObject* meshes = gunMeshes.get()) meshes->SetActive(showGun);
  if (GameObject* scope = fakeScope.get()) scope->SetActive(!showGun);
}

// Reads like "12 / 90" for a weapon with a clip, just the count for a thrown one, and stays empty
// for melee and the empty hand.
void WeaponController::UpdateAmmoText() {
  ammoText_.clear();
  if (UsesClip()) {
    ammoText_ += std::to_string(bulletsLeft_);
    ammoText_ += " / ";
  }
  if (handling != WeaponHandling::Melee && handling != WeaponHandling::EmptyHand) ammoText_ += std::to_string(ammo);
  // Only the weapon in use reports its ammo, so tuning one that is put away does not announce the
  // wrong count.
  if (isActiveAndEnabled()) KitHooks::Of(world()).ammoChanged(bulletsLeft_, ammo);
}

void WeaponController::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
  if (AudioSource* source = audio_.get(); source && clip) source->PlayOneShot(clip, volume);
}
