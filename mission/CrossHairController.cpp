/*
 * Drives the crosshair's pulse, hit-marker fade and tint. The kit's shot hook only resets two
 * values, the pulse window and the marker alpha; the frame update then turns them into sizes,
 * scale and alpha and counts them down. Sizes are built from those recorded at start, so start
 * must run before the first frame. Every second frame a ray along the view picks the tint.
 */
#include "mission/CrossHairController.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/PortableMath.h"
#include "platform/kit/KitHooks.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"

namespace {
constexpr float kPulseGrowth = 150.0f;  // canvas units per second added to the amplitude in a pulse
}

void CrossHairController::OnCreated() {
  instance = this;
  KitHooks& hooks = KitHooks::Of(world());
  hooks_.Fill(hooks.shotFired, [this] { ActivateReticle(); });
  hooks_.Fill(hooks.crosshairEnabled, [this](bool show) { EnableCrossHair(show); });
}

void CrossHairController::OnDestroyed() {
  hooks_.Clear();
  // A newer crosshair may already have taken the static pointer, so it is cleared only if it still
  // points here.
  if (instance == this) instance = nullptr;
}

void CrossHairController::OnStarted() {
  if (const UiBox* reticle = exapandableRoot.get()) defaultSize = reticle->sizeDelta;
  if (const UiBox* marker = hitMarker.get()) {
    defualtSizeHitMarker = marker->sizeDelta;
    hitMarkerAlphaChanel = marker->gameObject().GetComponent<CanvasGroup>();
  }
}

void CrossHairController::OnFrame() {
  if (colorFrequency++ % 2 == 1) TintTest();
  const float dt = Time::deltaTime();
  speed += dt * animationSpeed;
  UiBox* dot = centredDot.get();
  if (currentReticleTime >= 0.0f) {
    // The amplitude is set back to reticleScale at the end of each frame, so this adds a single
    // frame's growth: with a base of 10 and a 0.02 s frame it is 13.
    updatedReticleScale += dt * kPulseGrowth;
    // The sine swings both ways, so the reticle also shrinks below its authored size during a
    // pulse.
    const float s = Portable::Sin(speed);
    updatedSize = glm::vec2(updatedReticleScale * s);
    if (dot) dot->transform().SetLocalScale(glm::vec3(1.0f + s * centreReticleScale));
  } else {
    updatedSize = glm::vec2(0.0f);
    if (dot) dot->transform().SetLocalScale(glm::vec3(1.0f));
  }
  // Counted down after the test above, so a window of exactly zero still pulses for one frame, as
  // on the first frame.
  currentReticleTime -= dt;
  if (UiBox* reticle = exapandableRoot.get()) reticle->sizeDelta = defaultSize + updatedSize;
  if (UiBox* marker = hitMarker.get()) marker->sizeDelta = defualtSizeHitMarker + 0.5f * updatedSize;
  updatedReticleScale = std::max(reticleScale, 0.0f);
  // Written before the fade step, so the first update after a shot shows full alpha. At 3 per
  // second it is gone in a third of a second; the field keeps falling below zero and only the
  // shown value is clamped.
  if (CanvasGroup* group = hitMarkerAlphaChanel.get()) group->alpha = std::max(hitMarketAlpha, 0.0f);
  hitMarketAlpha -= dt * hitMarketAlphsSlowDown;
}

void CrossHairController::TintTest() {
  const Camera* camera = mainCamera.get();
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!camera || !physics) return;
  // The camera sits inside the player's own capsule, which is never what the player aims at.
  QueryFilter filter;
  if (GameObject* player = world().FindWithTag("Player")) filter.ignoreObject = player;
  // Nothing past the far distance is drawn, so nothing there can be under the crosshair.
  const Transform& view = camera->transform();
  const Overlay* overlay = world().system<Overlay>();
  if (overlay && !overlay->shown()) {
    // Nothing shows the tint; Bullet is brought up to date as the ray would (see HealthBar).
    physics->SyncAsRayCast(view.forward(), camera->farClip);
    return;
  }
  const auto hit = physics->RayCast(view.position(), view.forward(), camera->farClip, filter);
  if (!hit) return;  // the last tint stays
  ChangeColor(hit->gameObject().CompareTag("Flesh") ? fleshColor : defaultColor);
}

void CrossHairController::ChangeColor(const glm::vec4& colorToChange) {
  for (const Ref<UiImage>& image : crossHairImgComponents)
    if (UiImage* i = image.get()) i->color = colorToChange;
}

void CrossHairController::ActivateReticle() {
  hitMarketAlpha = 1.0f;
  currentReticleTime = perFireReticleTime;
}

void CrossHairController::EnableCrossHair(bool status) {
  if (UiBox* reticle = exapandableRoot.get()) reticle->gameObject().SetActive(status);
  if (UiBox* marker = hitMarker.get()) marker->gameObject().SetActive(status);
}
