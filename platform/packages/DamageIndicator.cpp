/*
 * Keeps a fixed pool of arrows at the screen's edge, each aimed at the source of one hit. Show
 * claims a slot, restarts its age and places it at once; OnFrame then ages the live arrows, frees
 * those whose time is up and places the rest again, so they follow both the camera and the sender.
 * OnAfterFrame draws what those two left in the slots. Angles are degrees clockwise from screen up
 * throughout, and sizes are scaled from 1080 lines to the real screen height.
 */
#include "platform/packages/DamageIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"

namespace {
constexpr float kDegrees = 57.2957795f;

glm::vec2 Unit(float angle) {
  const float radians = angle / kDegrees;
  return {Portable::Sin(radians), -Portable::Cos(radians)};  // window y grows downwards
}
}  // namespace

float DamageIndicator::ScreenAngle(const Transform& view, const glm::vec3& direction) {
  const glm::vec3 local = view.InverseTransformDirection(direction);
  if (std::abs(local.x) < 1e-6f && std::abs(local.z) < 1e-6f) return 0.0f;  // straight above or below
  // The view looks along its local -z, so a point ahead gives Atan2(0, 1), 0 degrees, and one to
  // the right Atan2(1, 0), 90; height plays no part.
  return Portable::Atan2(local.x, -local.z) * kDegrees;
}

// On a 1920 by 1080 screen with an inset of 56, half is (904, 484): at 90 degrees the side stops
// the ray at (1864, 540), at 45 the top does at (1444, 56).
glm::vec2 DamageIndicator::EdgePoint(float angle, glm::vec2 screen, float inset) {
  const glm::vec2 centre = screen * 0.5f;
  const glm::vec2 half = glm::max(centre - glm::vec2(inset), glm::vec2(0.0f));
  const glm::vec2 u = Unit(angle);
  // The ray from the centre meets the inset rectangle where the nearer of its sides stops it.
  const float tx = std::abs(u.x) > 1e-6f ? half.x / std::abs(u.x) : 1e30f;
  const float ty = std::abs(u.y) > 1e-6f ? half.y / std::abs(u.y) : 1e30f;
  return centre + u * std::min(tx, ty);
}

void DamageIndicator::Show(const DamageIndicatorRequest& request) {
  DamageIndicatorArrow* slot = SlotFor(request.sender.get());
  slot->request = request;
  slot->active = true;
  slot->age = 0.0f;
  Place(*slot, ScreenSize());
}

DamageIndicatorArrow* DamageIndicator::SlotFor(const GameObject* sender) {
  // Without a sender there is nothing to match by, so such hits take separate slots while any are
  // free.
  if (sender)
    for (DamageIndicatorArrow& arrow : arrows_)
      if (arrow.active && arrow.request.sender == sender) return &arrow;
  for (DamageIndicatorArrow& arrow : arrows_)
    if (!arrow.active) return &arrow;
  // Every slot is live here, so the greatest age gives way, whatever time that arrow had left.
  return &*std::max_element(arrows_.begin(), arrows_.end(),
                            [](const DamageIndicatorArrow& a, const DamageIndicatorArrow& b) { return a.age < b.age; });
}

const DamageIndicatorArrow* DamageIndicator::ArrowFor(const GameObject* sender) const {
  for (const DamageIndicatorArrow& arrow : arrows_)
    if (arrow.active && sender && arrow.request.sender == sender) return &arrow;
  return nullptr;
}

int DamageIndicator::activeCount() const {
  return static_cast<int>(std::count_if(arrows_.begin(), arrows_.end(), [](const DamageIndicatorArrow& a) { return a.active; }));
}

glm::vec2 DamageIndicator::ScreenSize() const {
  if (const Overlay* overlay = world().system<Overlay>()) return glm::vec2(overlay->screenSize());
  return {1280.0f, 720.0f};
}

glm::vec2 DamageIndicator::SizeOf(const DamageIndicatorArrow& arrow) const {
  const glm::vec2 asked = arrow.request.size;
  return asked.x > 0.0f && asked.y > 0.0f ? asked : arrowSize;
}

void DamageIndicator::Place(DamageIndicatorArrow& arrow, glm::vec2 screen) const {
  const Camera* camera = viewCamera.get();
  const GameObject* sender = arrow.request.sender.get();
  if (camera) {
    const Transform& view = camera->transform();
    const glm::vec3 towards = sender ? sender->transform().position() - view.position() : arrow.request.direction;
    arrow.angle = ScreenAngle(view, towards);
    arrow.distance = glm::length(towards);
  }
  const float scale = screen.y / kReferenceHeight;
  // The position is the arrow's centre, so half its length is added to the gap: 20 + 72 / 2 = 56
  // pixels at 1080 lines, about 37 at 720.
  const float inset = (arrow.request.pivotSize + SizeOf(arrow).y * 0.5f) * scale;
  arrow.position = EdgePoint(arrow.angle, screen, inset);
  const glm::vec4 color = arrow.request.color.a > 0.0f ? arrow.request.color : arrowColor;
  const float time = arrow.request.timeToShow;
  // Half way through 7 seconds this is 0.5, so a colour alpha of 0.9 becomes 0.45; a time of zero
  // or less gives 0 without a division.
  const float left = time > 0.0f ? std::clamp(1.0f - arrow.age / time, 0.0f, 1.0f) : 0.0f;
  arrow.alpha = color.a * left;
}

void DamageIndicator::OnFrame() {
  const glm::vec2 screen = ScreenSize();
  for (DamageIndicatorArrow& arrow : arrows_) {
    if (!arrow.active) continue;
    arrow.age += Time::deltaTime();
    if (arrow.age >= arrow.request.timeToShow) {
      arrow.active = false;
      arrow.alpha = 0.0f;
      continue;
    }
    Place(arrow, screen);
  }
}

void DamageIndicator::OnAfterFrame() {
  Overlay* overlay = world().system<Overlay>();
  if (!overlay) return;
  const float scale = static_cast<float>(overlay->screenSize().y) / kReferenceHeight;
  for (const DamageIndicatorArrow& arrow : arrows_)
    if (arrow.active && arrow.alpha > 0.0f) Draw(*overlay, arrow, scale);
}

void DamageIndicator::Draw(Overlay& overlay, const DamageIndicatorArrow& arrow, float scale) const {
  const glm::vec2 size = SizeOf(arrow) * scale;
  const glm::vec2 along = Unit(arrow.angle);
  const glm::vec2 across{-along.y, along.x};
  // Must make the same choice as Place, which took the alpha from one of these two colours and
  // already faded it.
  const glm::vec3 rgb = arrow.request.color.a > 0.0f ? glm::vec3(arrow.request.color) : glm::vec3(arrowColor);
  const glm::vec4 color{rgb, arrow.alpha};
  const glm::vec2 tip = arrow.position + along * (size.y * 0.5f);
  const glm::vec2 back = arrow.position - along * (size.y * 0.5f);
  const OverlayVertex vertices[3] = {
      {tip, {0.5f, 0.0f}, color},
      {back + across * (size.x * 0.5f), {1.0f, 1.0f}, color},
      {back - across * (size.x * 0.5f), {0.0f, 1.0f}, color},
  };
  overlay.AddTriangles(0, vertices, 3);
}
