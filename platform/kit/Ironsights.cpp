/*
 * Turns the held zoom input into a single yes or no each frame and lets it steer the main camera's
 * field of view, the look sensitivity, the scope overlay and the weapon's position. Sibling
 * components are looked up once at the start, while the weapon arrives through SetGun and may
 * change or be missing at any time. Every handle is therefore tested where it is used, and an
 * absent part simply drops out of the effect.
 */
#include "platform/kit/Ironsights.h"

#include <cmath>

#include "platform/engine/PortableMath.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/LookController.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/Walker.h"
#include "platform/kit/WeaponController.h"
#include "platform/render/Camera.h"

// Fills only the references that are still empty, so whatever the prefab wired by hand is kept.
void Ironsights::OnStarted() {
  GameObject& self = gameObject();
  if (!player) player = self.GetComponent<PlayerController>();
  if (!input) input = self.GetComponent<InputReader>();
  if (!walker) walker = self.GetComponent<Walker>();
  if (!look) look = self.GetComponent<LookController>();
  if (!mainCamera)
    if (CameraControl* cc = self.GetComponentInChildren<CameraControl>(true)) mainCamera = cc->gameObject().GetComponent<Camera>();
  if (Camera* cam = mainCamera.get()) cam->fieldOfView = defaultFov;
  ShowScope(false);
}

void Ironsights::SetGun(GameObject* gun, WeaponController* controller) {
  gunObj = gun;
  weaponController = controller;
}

// Needs a controller that is ready; a reload blocks the zoom whether the controller or this
// component's own flag reports it.
bool Ironsights::CanZoom() const {
  const WeaponController* wc = weaponController.get();
  if (!wc || !wc->ready() || wc->reloading() || reloading) return false;
  if (wc->handling == WeaponHandling::EmptyHand || wc->handling == WeaponHandling::Melee ||
      wc->handling == WeaponHandling::Thrown)
    return false;
  if (const Walker* w = walker.get(); w && (w->sprintActive || w->hideWeapon)) return false;
  return true;
}

float Ironsights::currentFov() const {
  const Camera* cam = mainCamera.get();
  return cam ? cam->fieldOfView : defaultFov;
}

void Ironsights::OnFrame() {
  const InputReader* in = input.get();
  const bool want = in && in->zoomHold && CanZoom();
  // Written every frame, also when false, so the player's flag drops as soon as the zoom is
  // released or refused.
  if (PlayerController* p = player.get()) p->zoomed = want;
  const WeaponController* wc = weaponController.get();
  const float target = want && wc ? wc->zoomFov : defaultFov;
  if (Camera* cam = mainCamera.get()) {
    // Exponential easing covers the same share of the gap per second at any frame rate. With
    // zoomSpeed 12 and a 1/60 s frame the share is 1 - e^-0.2, about 0.18, so going from 60 to 20
    // the first step lands near 52.7.
    const float ease = 1.0f - Portable::Exp(-zoomSpeed * Time::deltaTime());
    cam->fieldOfView += (target - cam->fieldOfView) * ease;
    // The easing alone would only creep towards the target, so the last 0.05 degrees are jumped.
    if (std::abs(target - cam->fieldOfView) < 0.05f) cam->fieldOfView = target;
    // Turning slows with the view, so the same thumb movement covers the same part of the picture.
    if (LookController* l = look.get()) l->sensitivityScale = cam->fieldOfView / defaultFov;
  }
  // The overlay waits for the view to come near the zoom, but goes at once on release, while the
  // view is still widening.
  ShowScope(want && wc && wc->scoped && std::abs(currentFov() - wc->zoomFov) < scopeSettle);
  PlaceGun(want);
}

void Ironsights::PlaceGun(bool zoomed) {
  GameObject* gun = gunObj.get();
  const WeaponController* wc = weaponController.get();
  if (!gun || !wc) return;
  // The dip is added to either goal, so a weapon sinks from the aimed position as well as from the
  // hip.
  const glm::vec3 goal = (zoomed ? wc->aimPosition : wc->hipPosition) + glm::vec3(0, switchMove, 0);
  Transform& t = gun->transform();
  const float ease = 1.0f - Portable::Exp(-14.0f * Time::deltaTime());
  t.SetLocalPosition(t.localPosition() + (goal - t.localPosition()) * ease);
}

void Ironsights::ShowScope(bool show) {
  // Skips the work only when the overlay exists and already agrees; without an overlay the weapon
  // camera is still set on each call.
  if (show == scopeShown_ && scopeOverlay && scopeOverlay->activeSelf() == show) return;
  scopeShown_ = show;
  if (GameObject* overlay = scopeOverlay.get()) overlay->SetActive(show);
  // Through a scope the rifle itself is not seen.
  if (Camera* cam = weaponCamera.get()) cam->SetEnabled(!show);
}
