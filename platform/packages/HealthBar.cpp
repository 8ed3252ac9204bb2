#include "platform/packages/HealthBar.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/Sight.h"
#include "platform/packages/HealthBarFeed.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"

float HealthBar::ReadFeed() const {
  const auto* feed = dynamic_cast<const HealthBarFeed*>(healthSource.get());
  return feed ? feed->HealthBarValue() : 0.0f;
}

float HealthBar::fraction() const {
  if (maxValue <= 0.0f) return 0.0f;
  return std::clamp(value_ / maxValue, 0.0f, 1.0f);
}

void HealthBar::TargetAlpha(float& alpha, float& fadeSpeed) const {
  const HealthBarAlphaSettings& s = alphaSettings;
  if (value_ <= 0.0f) {
    alpha = s.nullAlpha;
    fadeSpeed = s.nullFadeSpeed;
  } else if (hitShowing_ > 0.0f) {
    alpha = s.onHit.onHitAlpha;
    fadeSpeed = s.onHit.fadeSpeed;
  } else if (value_ >= maxValue) {
    alpha = s.fullAplpha;
    fadeSpeed = s.fullFadeSpeed;
  } else {
    alpha = s.defaultAlpha;
    fadeSpeed = s.defaultFadeSpeed;
  }
}

void HealthBar::OnStarted() {
  if (!viewCamera) viewCamera = world().FindByType<Camera>();
}

void HealthBar::OnFrame() {
  const float reading = ReadFeed();
  if (!read_) {
    // The first reading sets the scene: no flash, no fade in from nothing.
    read_ = true;
    value_ = reading;
    if (maxValue <= 0.0f) maxValue = reading;
    float fadeSpeed = 0.0f;
    TargetAlpha(alpha_, fadeSpeed);
    return;
  }
  if (reading < value_) hitShowing_ = alphaSettings.onHit.duration;
  value_ = reading;
  float target = 0.0f;
  float fadeSpeed = 0.0f;
  TargetAlpha(target, fadeSpeed);
  const float dt = Time::deltaTime();
  if (fadeSpeed <= 0.0f) {
    alpha_ = target;
  } else {
    const float step = dt / fadeSpeed;
    alpha_ = alpha_ < target ? std::min(alpha_ + step, target) : std::max(alpha_ - step, target);
  }
  hitShowing_ = std::max(hitShowing_ - dt, 0.0f);
}

// The camera whose picture the window shows: the view, unless an enabled camera drawn after it
// paints the whole world over it.
const Camera* HealthBar::ShownCamera() const {
  const Camera* view = viewCamera.get();
  const Camera* shown = view && view->isActiveAndEnabled() ? view : nullptr;
  for (const Camera* camera : world().FindAllByType<Camera>()) {
    const ViewportRect& r = camera->rect;
    const bool wholeWorld = camera->clearFlags == CameraClear::Sky && r.x <= 0.0f && r.y <= 0.0f && r.width >= 1.0f && r.height >= 1.0f;
    if (camera != view && camera->isActiveAndEnabled() && wholeWorld && (!shown || camera->depth > shown->depth)) shown = camera;
  }
  return shown ? shown : view;
}

void HealthBar::OnAfterFrame() {
  onScreen_ = false;
  const Camera* camera = ShownCamera();
  Overlay* overlay = world().system<Overlay>();
  if (!camera) return;
  const glm::ivec2 screen = overlay ? overlay->screenSize() : camera->screenSize();
  const glm::vec3 head = transform().position() + glm::vec3(0.0f, headHeight, 0.0f);
  const glm::vec3 point = camera->WorldToScreenPoint(head, screen);
  if (point.z <= 0.0f) return;  // behind the view: x and y mean nothing
  screenPosition_ = {point.x, point.y};
  onScreen_ = true;
  if (onlyWhenSeen && (Time::realtimeExact() >= nextSeenCheck_ || camera != seenFrom_)) {
    nextSeenCheck_ = Time::realtimeExact() + seenCheckSeconds;
    seenFrom_ = camera;
    if (!overlay || overlay->shown()) {
      seen_ = Unblocked(*camera);
    } else if (PhysicsWorld* physics = world().system<PhysicsWorld>()) {
      // Nothing ever shows the bar, so what the rays would find does not matter; but a ray
      // brings Bullet up to date with every move so far, and the order of those updates shapes
      // Bullet's broadphase, and with it the run. So the update happens here as the rays would
      // make it (the second is cast when the first finds nothing), and only the rays go.
      const glm::vec3 from = camera->transform().position();
      for (int part = 0; part < 2; ++part) {
        const glm::vec3 to = LookedAt(part) - from;
        if (physics->SyncAsRayCast(to, glm::length(to) + 1.0f)) break;
      }
    }
  }
  if (overlay && alpha_ > 0.0f && seen_) Draw(*overlay);
}

bool HealthBar::Unblocked(const Camera& camera) const {
  // The chest or the head: one over a low wall still shows whose bar it is. The viewer's own
  // body, round the camera, is seen through.
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) return true;
  const Transform* top = &camera.transform();
  while (top->parent()) top = top->parent();
  const GameObject* viewer = &top->gameObject();
  for (int part = 0; part < 2; ++part)
    if (Sight::InLine(*physics, camera, LookedAt(part), gameObject(), viewer)) return true;
  return false;
}

glm::vec3 HealthBar::LookedAt(int part) const {
  return transform().position() + glm::vec3(0.0f, headHeight * (part == 0 ? 0.45f : 0.8f), 0.0f);
}

void HealthBar::Draw(Overlay& overlay) const {
  const float scale = static_cast<float>(overlay.screenSize().y) / kReferenceHeight;
  const glm::vec2 size = barSize * scale;
  const glm::vec2 min = screenPosition_ - size * 0.5f;
  const glm::vec2 max = screenPosition_ + size * 0.5f;
  overlay.AddQuad(0, min, max, backColor * glm::vec4(1, 1, 1, alpha_));
  const float border = std::max(1.0f, 2.0f * scale);
  const glm::vec2 innerMin = min + glm::vec2(border);
  const glm::vec2 innerMax = max - glm::vec2(border);
  const float right = innerMin.x + (innerMax.x - innerMin.x) * fraction();
  if (right > innerMin.x) overlay.AddQuad(0, innerMin, {right, innerMax.y}, fillColor * glm::vec4(1, 1, 1, alpha_));
}
