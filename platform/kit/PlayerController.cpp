/*
 * Holds the player's health and zoom state and passes changes on to the view, sounds,
 * notifications and hooks. Damage from either entry point runs through ApplyDamage, which calls
 * Die when too little health is left; from then on damage and healing are ignored until
 * RestorePlayer. Other code may write zoomed freely, as OnAfterFrame compares it with the last
 * announced value.
 */
#include "platform/kit/PlayerController.h"

#include "platform/audio/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/WeaponController.h"

void PlayerController::OnStarted() {
  audio_ = gameObject().GetComponent<AudioSource>();
  if (!cameraControl) cameraControl = gameObject().GetComponentInChildren<CameraControl>(true);
  if (!dieSnd)
    if (const AudioSystem* audio = world().system<AudioSystem>()) dieSnd = audio->bank().Get("death_cry");
  // Starts from the current value, so a player that begins zoomed raises no onZoomIn.
  reportedZoom_ = zoomed;
}

void PlayerController::OnFrame() { KitHooks::Of(world()).healthReport(hitPoints, maximumHitPoints); }

void PlayerController::OnAfterFrame() {
  if (zoomed != reportedZoom_) {
    reportedZoom_ = zoomed;
    if (zoomed) onZoomIn.Raise();
    else onZoomOut.Raise();
  }
  KitHooks::Of(world()).crosshairEnabled(!zoomed);
}

void PlayerController::ApplyDamage(float damage, GameObject* attacker, bool isMeleeDamage) {
  if (dead_ || invulnerable || damage <= 0.0f) return;
  lastAttacker = attacker;
  hitPoints -= damage;
  if (CameraControl* cam = cameraControl.get()) {
    const float kick = isMeleeDamage ? meleeKick : hitKick;
    // With hitKick at 2 this passes 1 and a random value between -2 and 2.
    cam->AddRecoil(kick * 0.5f, Random::Range(-kick, kick));
  }
  if (painSnd && audio_) audio_->PlayOneShot(painSnd, 0.7f);
  // A fraction of a point does not keep the player alive: 100 less 99.5 leaves 0.5, which is
  // death.
  if (hitPoints < 1.0f) Die();
}

void PlayerController::ReceiveDamage(const DamageInfo& hit) { ApplyDamage(hit.damage, hit.attacker, hit.melee); }

void PlayerController::HealPlayer(float amount) {
  if (dead_ || amount <= 0.0f) return;
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void PlayerController::RestorePlayer() {
  dead_ = false;
  hitPoints = maximumHitPoints;
}

void PlayerController::CancelActions() {
  zoomed = false;
  if (WeaponController* wc = weaponController.get()) {
    wc->StopReload();
    wc->CancelPull();
  }
  KitHooks::Of(world()).actionsCancelled(Time::time());
}

void PlayerController::Die() {
  dead_ = true;
  hitPoints = 0.0f;
  zoomed = false;
  if (AudioSource* source = audio_.get(); source && dieSnd) source->PlayOneShot(dieSnd);
  // Raised last, so listeners already find dead() true, no hit points and the zoom off.
  onDeath.Raise();
}
