/*
 * Moves a content box with a drag, lets it glide after release and holds it to the window's edges.
 * Drag and OnFrame both add a step in canvas units to the content's anchored position, then finish
 * in ClampContent, which compares the two boxes on the canvas. EndDrag leaves a velocity for
 * OnFrame to spend, and OnFrame does nothing while a drag is held or that velocity is zero.
 */
#include "platform/ui/UiScrollView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiBox.h"

namespace {
// The anchored position is in the content's parent's units, which may be scaled.
glm::vec2 ToParentUnits(const UiBox& box, glm::vec2 canvasDelta) {
  const glm::vec2 own(box.transform().localScale());
  const glm::vec2 total = box.placement().scale;
  glm::vec2 out{0.0f};
  for (int i = 0; i < 2; ++i) {
    // Dividing out the box's own scale leaves its parent's: total 0.5 with own 2 gives 0.25, so 10
    // canvas units become 40. A near-zero scale yields no movement instead of a division by zero.
    const float parent = std::abs(own[i]) > 1e-6f ? total[i] / own[i] : 0.0f;
    out[i] = std::abs(parent) > 1e-6f ? canvasDelta[i] / parent : 0.0f;
  }
  return out;
}
}  // namespace

void UiScrollView::Drag(glm::vec2 canvasDelta) {
  UiBox* box = content.get();
  if (!box) return;
  const glm::vec2 step{horizontal ? canvasDelta.x : 0.0f, vertical ? canvasDelta.y : 0.0f};
  box->anchoredPosition += ToParentUnits(*box, step);
  dragging_ = true;
  ClampContent();
}

void UiScrollView::EndDrag(glm::vec2 canvasVelocity) {
  dragging_ = false;
  velocity_ = inertia ? glm::vec2{horizontal ? canvasVelocity.x : 0.0f, vertical ? canvasVelocity.y : 0.0f} : glm::vec2(0.0f);
}

void UiScrollView::ClampContent() {
  UiBox* box = content.get();
  UiBox* view = gameObject().GetComponent<UiBox>();
  if (!box || !view) return;
  const UiRect window = view->canvasRect();
  const UiRect c = box->canvasRect();
  glm::vec2 shift{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = c.min[axis], hi = c.max[axis];
    const bool down = axis == 1;  // lists start at the top and grow downwards
    if (hi - lo <= window.max[axis] - window.min[axis]) {
      // Smaller than the window: it rests at its start.
      shift[axis] = down ? window.max[axis] - hi : window.min[axis] - lo;
    } else if (lo > window.min[axis]) {
      // Content larger than the window can leave a gap at one edge only, so one shift per axis
      // closes it.
      shift[axis] = window.min[axis] - lo;
    } else if (hi < window.max[axis]) {
      shift[axis] = window.max[axis] - hi;
    }
  }
  if (shift == glm::vec2(0.0f)) return;
  if (shift.x != 0.0f) velocity_.x = 0.0f;
  if (shift.y != 0.0f) velocity_.y = 0.0f;
  box->anchoredPosition += ToParentUnits(*box, shift);
}

void UiScrollView::OnFrame() {
  if (dragging_ || velocity_ == glm::vec2(0.0f)) return;
  const float dt = Time::unscaledDeltaTime();
  UiBox* box = content.get();
  if (!box || dt <= 0.0f) return;
  box->anchoredPosition += ToParentUnits(*box, velocity_ * dt);
  // The exponent is in seconds, so two half-second frames slow it as much as one full second.
  velocity_ *= Portable::Pow(decelerationRate, dt);
  if (glm::length(velocity_) < 1.0f) velocity_ = {0, 0};
  ClampContent();
}
