/*
 * Plays one bullet flight as a routine started through the kit's bulletMotion hook: Launch sets
 * the scene, Step moves the bullet once a frame, and Impact swaps to the impact view. Impact also
 * starts PutBackAfterFlight, which waits for the weapon to leave bullet mode and then calls
 * PutBack. The flags flying_ and afterFlight_ tell these stages apart, and putBack_ holds the
 * pending clean-up so that a new launch can stop it and restore the scene at once. Movement and
 * waits use real time, because game time hardly advances while the world is slowed.
 */
#include "mission/SlowMoBulletController.h"

#include <algorithm>

#include "mission/BulletCameraAnimation.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/WeaponController.h"
#include "platform/physics/RayHit.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TracerLine.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr float kDropStep = 0.05f;        // travel-sound volume lost per frame after the impact
constexpr double kTravelSoundDelay = 2.0; // real seconds into a flight before the whine starts
constexpr double kFinalLookSeconds = 10.0;
constexpr float kTrailFadeSeconds = 0.15f;  // game seconds the streak lingers after the impact
constexpr float kBulletHalfLength = 0.05f;  // metres from the bullet's middle to its tail

void SetObjectActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

void SlowMoBulletController::OnCreated() {
  // The hook keeps a Ref instead of a bare pointer, so a call that finds the component gone gets
  // an empty routine.
  KitHooks::Of(world()).bulletMotion.Set(this, [self = Ref<SlowMoBulletController>(this)](const RayHit& hit, WeaponController& weapon) {
    SlowMoBulletController* controller = self.get();
    return controller ? controller->InstantiateBulletMotion(hit, weapon) : Routine{};
  });
}

void SlowMoBulletController::OnStarted() {
  if (!mainCamera)
    if (GameObject* eye = world().FindWithTag("MainCamera")) mainCamera = eye->GetComponent<Camera>();
  // Kept because SlowlyDropSound runs the volume down to zero; PutBack restores this value for the
  // next flight.
  if (const AudioSource* travel = bulletTraveSound.get()) travelVolume_ = travel->volume;
}

void SlowMoBulletController::OnDestroyed() { KitHooks::Of(world()).bulletMotion.Clear(this); }

bool SlowMoBulletController::sequenceRunning() const { return flying_ || afterFlight_; }

Routine SlowMoBulletController::InstantiateBulletMotion(const RayHit& hit, WeaponController& weapon) {
  Launch(hit, weapon);  // the hit is only good until the first wait
  while (!Step()) {
    co_await NextFrame{};
    // The turn per frame follows the flight speed within limits: the default speed of 55 is
    // clamped to 10 degrees.
    if (GameObject* mesh = bulletMesh.get()) mesh->transform().Rotate(glm::vec3(0, 0, 1), std::clamp(moveFactor, kMinSpin, kMaxSpin));
  }
  Impact();
  co_await NextFrame{};
}

void SlowMoBulletController::Launch(const RayHit& hit, WeaponController& weapon) {
  // Whatever the last flight left behind is put back first, so this one starts clean.
  if (putBack_) StopRoutine(putBack_);
  putBack_ = {};
  // A shot fired during the last impact view arrives here with afterFlight_ set. This has to come
  // before weaponBehaviourComponent is overwritten below, since PutBack gives the scope mesh back
  // to the previous weapon.
  if (flying_ || afterFlight_) PutBack();
  flying_ = true;
  bulletInteracted = false;
  hitObject_ = &hit.gameObject();
  target_ = hit.point;
  weaponBehaviourComponent = &weapon;
  moveFactor = bulletSpeed;
  // The flight limit in Step is measured from here on the real clock; in game time it would take
  // far too long to run out.
  launchedAt_ = Time::realtimeExact();
  lastLaunchTime_ = Time::timeExact();
  launchFrame_ = Time::frameCount();
  // Out of the muzzle, with the bullet back on the flying point.
  if (const GameObject* muzzle = weapon.finalBulletPoint.get()) transform().SetPosition(muzzle->transform().position());
  if (GameObject* origin = bulletOrigin.get()) {
    // Undoes the previous flight, which moved this point to its target. launchPoint_ must be read
    // after this and after the move to the muzzle.
    origin->transform().SetLocalPosition(glm::vec3(0.0f));
    launchPoint_ = origin->transform().position();
    if (glm::distance(target_, launchPoint_) > 1e-4f) origin->transform().LookAt(target_);
  }
  // A hit point practically at the muzzle gives no direction to normalize, so a fixed one is used
  // and a division by zero avoided.
  shotDirection_ = glm::distance(target_, launchPoint_) > 1e-4f ? glm::normalize(target_ - launchPoint_) : glm::vec3(0, 0, -1);
  if (Camera* camera = bulletCam.get()) camera->fieldOfView = static_cast<float>(depthZoomIni);
  if (BulletCameraAnimation* rig = bulletAnimation.get()) rig->target = target_;

  // The shot's own tracer would hang in the frozen air for the whole flight, drawing the path
  // before the bullet has flown it.
  for (TracerLine* tracer : world().FindAllByType<TracerLine>())
    if (tracer != bulletTrail.get()) tracer->age = tracer->lifetime;

  eventOnBulletlaunch.Raise();
  IsSlowMoState(true);
  HideInterface(true);
  SetObjectActive(bulletAnimationpath, true);
  weapon.SwitchScopeMesh(false);
  // Measured to the struck object's own position, unlike targetFar, which runs to the hit point.
  initialDistance = glm::distance(hit.transform().position(), transform().position());
  if (AudioSource* shot = fireSound.get()) shot->Play();
  if (AudioSource* drop = dropBaseSound.get()) drop->Play();
  // Runs beside the flight. At the default 55 metres per second, a target nearer than about 110
  // metres is reached before the two-second delay is over.
  StartRoutine(playTravelSound());
  ActivateOtherCams(false);
  SetObjectActive(bulletMesh, true);
  targetFar = glm::distance(launchPoint_, target_);
  ++flightsShown_;
}

bool SlowMoBulletController::Step() {
  if (bulletInteracted) return true;
  IsSlowMoState(true);
  GameObject* origin = bulletOrigin.get();
  // Without a flying point nothing can move, so the flight ends in this very call and Impact
  // follows.
  if (!origin) return bulletInteracted = true;
  Transform& flying = origin->transform();
  // A bullet that cannot arrive (no speed, a target that runs) lands at once rather than
  // holding the world still for ever.
  if (Time::realtimeExact() - launchedAt_ >= kLongestFlight) flying.SetPosition(target_);
  // The call that finds the bullet arrived still returns false, so the bullet is seen at the
  // target for a frame before the next call ends the loop.
  if (glm::distance(flying.position(), target_) <= kArrivalDistance) bulletInteracted = true;
  const glm::vec3 to = target_ - flying.position();
  const float left = glm::length(to);
  // Capped at the distance left so the bullet cannot overshoot: a 0.02 second frame at 55 metres
  // per second allows 1.1 metres, but with 0.5 metres left the step is 0.5.
  const float step = std::min(left, moveFactor * Time::unscaledDeltaTime());
  // Guards the division by left; a bullet already on its target has no direction to take.
  if (left > 1e-6f) {
    flying.SetPosition(flying.position() + to / left * step);
    if (left - step > 1e-4f) flying.LookAt(target_);
  }
  distancePercent = targetFar > 0.0f ? glm::distance(flying.position(), target_) / targetFar * 100.0f : 0.0f;
  UpdateTrail(true);
  return false;
}

// Draws the streak backwards from the bullet's tail along the shot line, capped at the tail's
// distance from the launch point: 3 metres out it is 3 metres long, and from 9 metres on it keeps
// the default trailLength.
void SlowMoBulletController::UpdateTrail(bool show) {
  TracerLine* trail = bulletTrail.get();
  const GameObject* origin = bulletOrigin.get();
  if (!trail || !origin) return;
  const glm::vec3 tail = origin->transform().position() - shotDirection_ * kBulletHalfLength;
  const float travelled = glm::distance(launchPoint_, tail);
  trail->Show(tail - shotDirection_ * std::min(trailLength, travelled), tail);
  // The huge lifetime keeps the streak from fading during the flight; the short one lets it go
  // after the impact.
  trail->lifetime = show ? 1e6f : kTrailFadeSeconds;
}

void SlowMoBulletController::Impact() {
  flying_ = false;
  afterFlight_ = true;
  lastFlightFrames_ = Time::frameCount() - launchFrame_;
  if (ParticleEmitter* blood = bloodFx.get()) {
    // Spraying back towards the shooter and out of the far side, as a hit at speed does.
    blood->transform().SetPosition(target_);
    blood->transform().LookAt(target_ - shotDirection_);
    blood->Play();
  }
  if (AudioSource* hitSound = finalHitSound.get()) hitSound->Play();
  if (AudioSource* travel = bulletTraveSound.get()) travel->Stop();
  SetObjectActive(bulletMesh, false);
  SetObjectActive(animationVirtualCamear, false);
  // The hidden mesh hangs on the struck object from here, so finalSmoothLook, which aims at the
  // mesh, follows that object as it moves.
  if (GameObject* mesh = bulletMesh.get())
    if (GameObject* struck = hitObject_.get()) mesh->transform().SetParent(&struck->transform());
  if (GameObject* view = finalHitVirtualcamera.get()) {
    // Parent and local pose are saved before detaching, because they cannot be read back
    // afterwards; PutBack needs them to return the view to its place.
    finalCameraParent_ = view->transform().parent();
    finalCameraLocalPosition_ = view->transform().localPosition();
    finalCameraLocalRotation_ = view->transform().localRotation();
    view->transform().SetParent(nullptr);
  }
  if (Camera* camera = bulletCam.get()) camera->gameObject().SetActive(false);
  StartRoutine(SlowlyDropSound());
  if (AudioSource* drop = dropBaseSound.get()) drop->Play();
  ActivateOtherCams(true);
  UpdateTrail(false);
  eventOnBulletImpact.Raise();
  // Started on its own instead of being awaited, so InstantiateBulletMotion can finish and the
  // weapon can apply the kill while the impact view still holds.
  putBack_ = StartRoutine(PutBackAfterFlight());
}

Routine SlowMoBulletController::PutBackAfterFlight() {
  // The impact view holds while the world crawls; then the player's own view comes back as
  // the weapon eases time back to full speed.
  co_await RealSeconds{finalViewSeconds};
  SetObjectActive(finalHitVirtualcamera, false);
  HideInterface(false);
  // A weapon that no longer exists counts as finished, otherwise the clean-up would wait for ever.
  co_await Until{[this] {
    const WeaponController* weapon = weaponBehaviourComponent.get();
    return !weapon || !weapon->bulletMode();
  }};
  // Cleared because this routine is about to end, so a later Launch does not try to stop it.
  putBack_ = {};
  PutBack();
}

// Serves both the normal end and a flight cut short by Launch, so it sets resting states outright
// and does not ask how far the flight had come.
void SlowMoBulletController::PutBack() {
  flying_ = false;
  afterFlight_ = false;
  bulletInteracted = false;
  SetObjectActive(finalHitVirtualcamera, false);
  HideInterface(false);
  if (GameObject* mesh = bulletMesh.get()) {
    mesh->SetActive(false);
    // Parent first, then the local pose: zero means the resting place only once the mesh is under
    // the flying point again.
    if (GameObject* origin = bulletOrigin.get()) mesh->transform().SetParent(&origin->transform(), false);
    mesh->transform().SetLocalPosition(glm::vec3(0.0f));
    mesh->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  // The saved parent is null until an impact has stored one, so a flight cut short before that
  // leaves the view where it is.
  if (GameObject* view = finalHitVirtualcamera.get(); view && finalCameraParent_) {
    view->transform().SetParent(finalCameraParent_, false);
    view->transform().SetLocalPosition(finalCameraLocalPosition_);
    view->transform().SetLocalRotation(finalCameraLocalRotation_);
  }
  if (AudioSource* travel = bulletTraveSound.get()) {
    travel->Stop();
    travel->volume = travelVolume_;
  }
  SetObjectActive(bulletAnimationpath, false);  // first, so the rig takes its camera home
  SetObjectActive(animationVirtualCamear, true);
  if (Camera* camera = bulletCam.get()) camera->gameObject().SetActive(true);
  if (TracerLine* trail = bulletTrail.get()) trail->age = trail->lifetime;
  if (WeaponController* weapon = weaponBehaviourComponent.get()) weapon->SwitchScopeMesh(true);
  ActivateOtherCams(true);
}

// Hiding records only the canvases it switched off itself, so showing does not turn on one that
// was already off. A second call with false finds the list empty, which matters because
// PutBackAfterFlight and PutBack both make it.
void SlowMoBulletController::HideInterface(bool hide) {
  SetObjectActive(replayBars, hide);
  if (!hide) {
    for (const Ref<Component>& canvas : hiddenCanvases_)
      if (Component* c = canvas.get()) c->SetEnabled(true);
    hiddenCanvases_.clear();
    return;
  }
  // A replay shows the picture only; every panel and control comes back with the player's view.
  for (Canvas* canvas : world().FindAllByType<Canvas>()) {
    if (!canvas->enabled() || canvas->transform().IsChildOf(transform())) continue;
    canvas->SetEnabled(false);
    hiddenCanvases_.push_back(Ref<Component>(canvas));
  }
}

// Passing true asks for the slow speed, by default 0.0025 times 1, one four-hundredth of normal.
// Passing false changes nothing; the weapon brings the speed back.
bool SlowMoBulletController::IsSlowMoState(bool status) {
  if (!status) return false;
  GameSpeed::SlowTo(slowDownFactor * beforeHitSlowDown);
  return true;
}

// The bullet camera gets the opposite state of the player's two cameras, so one call swaps the
// whole view.
bool SlowMoBulletController::ActivateOtherCams(bool activeState) {
  if (Camera* camera = weaponCam.get()) camera->SetEnabled(activeState);
  if (Camera* camera = mainCamera.get()) camera->SetEnabled(activeState);
  if (Camera* camera = bulletCam.get()) camera->SetEnabled(!activeState);
  return activeState;
}

Routine SlowMoBulletController::playTravelSound() {
  co_await RealSeconds{kTravelSoundDelay};
  if (!flying_) co_return;  // landed already: nothing is travelling any more
  if (AudioSource* travel = bulletTraveSound.get()) travel->Play();
}

// Takes 0.05 off per frame, so full volume needs about 20 frames to reach silence. The source is
// looked up again after each wait because it may be gone by then.
Routine SlowMoBulletController::SlowlyDropSound() {
  while (AudioSource* travel = bulletTraveSound.get()) {
    if (travel->volume <= 0.0f) break;
    travel->volume = std::max(0.0f, travel->volume - kDropStep);
    co_await NextFrame{};
  }
}

// Narrows the bullet camera's view and then widens it again in real time. With the defaults the
// rate is (60 - 40) / 0.8 = 25 degrees per second, so each leg takes 0.8 seconds.
Routine SlowMoBulletController::DOPCameraZoom() {
  const float rate = static_cast<float>(depthZoomIni - depthZoomFin) / zoomScaleTime;
  co_await NextFrame{};
  if (rate <= 0.0f) co_return;  // no zoom to make
  while (Camera* camera = bulletCam.get()) {
    if (camera->fieldOfView <= static_cast<float>(depthZoomFin)) break;
    camera->fieldOfView -= rate * Time::unscaledDeltaTime();
    co_await NextFrame{};
  }
  while (Camera* camera = bulletCam.get()) {
    if (camera->fieldOfView >= static_cast<float>(depthZoomIni)) break;
    camera->fieldOfView += rate * Time::unscaledDeltaTime();
    co_await NextFrame{};
  }
}

// Keeps the impact view turned towards the bullet mesh for at most ten real seconds, and stops
// early when the view is switched off.
Routine SlowMoBulletController::finalSmoothLook() {
  co_await NextFrame{};
  const double started = Time::realtimeExact();
  while (Time::realtimeExact() - started <= kFinalLookSeconds) {
    GameObject* view = finalHitVirtualcamera.get();
    const GameObject* mesh = bulletMesh.get();
    if (!view || !mesh || !view->activeSelf()) co_return;  // the impact view is over
    const glm::vec3 to = mesh->transform().position() - view->transform().position();
    if (glm::length(to) > 1e-4f) view->transform().SetRotation(Transform::LookRotation(glm::normalize(to)));
    co_await NextFrame{};
  }
}

void SlowMoBulletController::PlayMuzzleFlash(glm::vec2 /*targetPosition*/) {
  ParticleEmitter* flashFx = muzzleFlash.get();
  if (!flashFx) return;
  // Detached so the flash stays where it was fired and does not move on with a parent.
  flashFx->transform().SetParent(nullptr);
  flashFx->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  flashFx->Play();
}

void SlowMoBulletController::LevelUP() {
  if (Animator* text = finalTextAnimation.get()) text->SetTrigger("LevelUp");
}

// Only swaps the cameras and hides the bullet; the stage flags, the interface and a pending
// clean-up stay as they are.
void SlowMoBulletController::Reset() {
  ActivateOtherCams(true);
  if (GameObject* mesh = bulletMesh.get())
    if (auto* renderer = mesh->GetComponentInChildren<MeshRenderer>(true)) renderer->SetEnabled(false);
}
