/*
 * Converts between window pixels and canvas units, and ties a canvas to the interface system while
 * it is enabled. Every conversion goes through the scale factor, which is worked out afresh from
 * the current window size, so nothing here goes stale after a resize.
 */
#include "platform/ui/Canvas.h"

#include "platform/anim/TweenSystem.h"
#include "platform/engine/World.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiSystem.h"

glm::ivec2 Canvas::screenSize() const {
  if (const Overlay* overlay = world().system<Overlay>()) return overlay->screenSize();
  return glm::ivec2(referenceResolution);
}

float Canvas::scaleFactor() const {
  const glm::vec2 screen(screenSize());
  // A window with no area gets a factor of 1, so size() and ScreenToCanvas never divide by zero on
  // its account.
  if (screen.x <= 0 || screen.y <= 0) return 1.0f;
  const bool landscape = screen.x >= screen.y;
  // Only one side is matched to the reference: a 2560x1080 window has factor 1 and a canvas 2560
  // units wide, not 1920.
  return landscape ? screen.y / referenceResolution.y : screen.x / referenceResolution.x;
}

glm::vec2 Canvas::size() const { return glm::vec2(screenSize()) / scaleFactor(); }

UiPlacement Canvas::rootPlacement() const {
  UiPlacement p;
  const glm::vec2 whole = size();
  p.local = {{safeArea.left, safeArea.bottom}, {whole.x - safeArea.right, whole.y - safeArea.top}};
  p.pivot = p.local.center();
  return p;
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
  const float k = scaleFactor();
  return {p.x * k, static_cast<float>(screenSize().y) - p.y * k};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
  const float k = scaleFactor();
  return {p.x / k, (static_cast<float>(screenSize().y) - p.y) / k};
}

UiRect Canvas::CanvasToScreen(const UiRect& r) const {
  const glm::vec2 a = CanvasToScreen(r.min), b = CanvasToScreen(r.max);
  // Flipping y swaps the lower and upper corners, so min and max are sorted out again.
  return {glm::min(a, b), glm::max(a, b)};
}

void Canvas::ForceUpdateCanvases(World& world) {
  for (UiLayoutGroup* group : world.FindAllByType<UiLayoutGroup>()) group->Arrange();
}

void Canvas::OnCreated() {
  // Buttons start tweens from inside the interface system's step, where adding a system to
  // the world is not safe; making sure the tween runner exists here keeps that path clear.
  TweenSystem::Of(world());
}

void Canvas::OnEnabled() {
  if (UiSystem* ui = world().system<UiSystem>()) ui->Register(*this);
}

void Canvas::OnDisabled() {
  if (UiSystem* ui = world().system<UiSystem>()) ui->Unregister(*this);
}
