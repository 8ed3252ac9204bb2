#include "behaviours/RotateCamers.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"

namespace {
constexpr float kDragClamp = 2.0f;    // pixels of one frame's drag that still count
constexpr float kDragGain = 2.0f;     // drag pixels to orbit degrees, with the speed
constexpr float kIdleDivisor = 3.0f;  // the idle orbit is a third of the speed
constexpr float kEaseRate = 3.0f;     // share of the gap closed per second

// One pointer dragging: a finger, or on a desktop the held left mouse button standing in
// for it when no finger is down.
struct Drag {
  int fingers = 0;     // pointers down (mouse counts as one)
  bool moving = false;  // the single pointer moved this frame
  float dx = 0.0f;      // its horizontal movement, pixels
};

Drag ReadDrag(const InputState& input) {
  if (input.touchCount() > 0) {
    const Touch& touch = input.GetTouch(0);
    return {input.touchCount(), touch.phase == TouchPhase::Moved, touch.delta.x};
  }
  if (!input.GetMouseButton(MouseButton::Left)) return {};
  const float dx = input.mouseDelta().x;
  return {1, input.mouseDelta() != glm::vec2(0.0f), dx};
}
}  // namespace

void RotateCamers::OnEnabled() { transform().SetEulerAngles({0.0f, 90.0f, 0.0f}); }

void RotateCamers::OnFrame() {
  GameObject* model = VehicleModels.get();
  if (model) transform().LookAt(model->transform().position());

  const InputSystem* input = world().system<InputSystem>();
  if (float target = 0.0f; OrbitTarget(input ? &input->state() : nullptr, target))
    x += (target - x) * std::min(1.0f, std::max(0.0f, Time::deltaTime() * kEaseRate));

  if (model) transform().RotateAround(model->transform().position(), {0.0f, 1.0f, 0.0f}, x);
}

bool RotateCamers::OrbitTarget(const InputState* input, float& target) const {
  const Drag drag = input ? ReadDrag(*input) : Drag{};
  if (drag.fingers != 1) {
    target = cameraRotateSpeed / kIdleDivisor;
    return true;
  }
  if (!drag.moving) return false;
  target = cameraRotateSpeed * std::clamp(drag.dx, -kDragClamp, kDragClamp) * kDragGain;
  return true;
}
