/*
 * Turns requests such as "look there" or "hold fire" into injected mouse and key events. A look
 * target stays set until StopLooking, and each OnAfterFrame sends one mouse movement that closes
 * part of the remaining angle. Presses take a slot in held_ with a release time, which the same
 * frame step checks; a press without one lasts until it is released by name or the component is
 * disabled. Nothing turns until both the look controller and the input reader are known.
 */
#include "platform/kit/ScriptedInput.h"

#include <cmath>

#include "platform/engine/PortableMath.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/LookController.h"

namespace {

// Indexed by digit; SelectWeapon uses entries 1 to 9, since 0 goes to the holster key.
constexpr Key kNumberKey[] = {Key::Num0, Key::Num1, Key::Num2, Key::Num3, Key::Num4,
                              Key::Num5, Key::Num6, Key::Num7, Key::Num8, Key::Num9};

}  // namespace

void ScriptedInput::OnStarted() {
  if (!look) look = world().FindByType<LookController>();
  // Needs look first, because the reader is taken from the same object.
  if (!input && look) input = look->gameObject().GetComponent<InputReader>();
}

InputSystem* ScriptedInput::Input() const { return world().system<InputSystem>(); }

// Keeps a copy of the point, so following a moving mark takes a new call whenever it moves.
void ScriptedInput::LookAt(const glm::vec3& point) { target_ = point; }
void ScriptedInput::StopLooking() { target_.reset(); }

glm::vec2 ScriptedInput::WantedAngles() const {
  const LookController* l = look.get();
  if (!l || !target_) return {0, 0};
  glm::vec3 eye = l->transform().position();
  // Angles are measured from the camera when there is one, since aiming from the body's origin
  // would be off by the camera's height.
  if (const auto* cc = l->gameObject().GetComponentInChildren<CameraControl>()) eye = cc->transform().position();
  const glm::vec3 d = *target_ - eye;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // Yaw 0 faces -Z and grows towards +X, so an offset of (1, 0, -1) gives 45 degrees; pitch is
  // positive for points above the eye.
  return {glm::degrees(Portable::Atan2(d.x, -d.z)), glm::degrees(Portable::Atan2(d.y, flat))};
}

glm::vec2 ScriptedInput::aimError() const {
  const LookController* l = look.get();
  if (!l || !target_) return {0, 0};
  const glm::vec2 wanted = WantedAngles();
  // Takes the short way round: wanted 170 with the view at -170 differs by 340, which becomes -20.
  return {std::remainder(wanted.x - l->horizontalAngle, 360.0f), wanted.y - l->verticalAngle};
}

bool ScriptedInput::onTarget() const {
  if (!target_ || !look) return false;
  return glm::length(aimError()) <= aimTolerance;
}

void ScriptedInput::OnAfterFrame() {
  // After every frame update has read this frame's input, so what is sent now is read next
  // frame and never counted twice.
  Turn();
  ReleaseDue();
}

void ScriptedInput::Turn() {
  InputSystem* in = Input();
  const LookController* l = look.get();
  const InputReader* reader = input.get();
  if (!in || !l || !reader || !target_) return;
  const glm::vec2 error = aimError();
  const float distance = glm::length(error);
  // Stops well inside the tolerance, at 0.075 degrees by default, so onTarget() does not flicker
  // at its edge.
  if (distance <= aimTolerance * 0.25f) return;
  // A hand slows as the sight closes on the mark, and never moves faster than a wrist can.
  const float speed = turnSpeed * glm::clamp(distance / 15.0f, 0.15f, 1.0f);
  // At 180 degrees per second and 60 frames, an error of 30 turns 3 degrees in a frame, while an
  // error of 3 runs at a fifth of the speed and turns 0.6. The cap at distance prevents
  // overshooting, and the 1/120 second floor keeps the view turning when the frame time is zero.
  const float step = std::min(distance, speed * std::max(Time::unscaledDeltaTime(), 1.0f / 120.0f));
  const glm::vec2 turn = error / distance * step;
  // Divides the sensitivity back out: at 0.1 degrees per pixel, a 3 degree turn is sent as 30
  // pixels.
  const float degreesPerPixel = reader->mouseSensitivity * std::max(l->sensitivityScale, 0.01f);
  InputEvent move;
  move.kind = InputEventKind::MouseMove;
  move.position = pointer;
  move.motion = {turn.x / degreesPerPixel, -turn.y / degreesPerPixel};  // window y grows downwards
  if (reader->invertLook) move.motion.y = -move.motion.y;
  in->Inject(move);
}

// Finds the slot already holding this key or button, or else claims a free one, marking it active
// at once. Pressing something already held therefore only replaces its release time. Null means
// all slots are taken, and the press is then dropped.
ScriptedInput::Held* ScriptedInput::Slot(bool mouse, MouseButton button, Key key) {
  for (Held& h : held_)
    if (h.active && h.mouse == mouse && (mouse ? h.button == button : h.key == key)) return &h;
  for (Held& h : held_)
    if (!h.active) {
      h = Held{mouse, button, key, -1.0, true};
      return &h;
    }
  return nullptr;
}

void ScriptedInput::Press(Key key, float holdSeconds) {
  InputSystem* in = Input();
  Held* h = Slot(false, MouseButton::Left, key);
  if (!in || !h) return;
  in->PressKey(key);
  // A negative hold has no release time; any other lasts at least tapSeconds, so 0 becomes 0.05
  // and 0.7 stays 0.7. Real time is used, so slowed game time does not stretch it.
  h->releaseAt = holdSeconds < 0.0f ? -1.0 : Time::realtimeExact() + std::max(holdSeconds, tapSeconds);
}

void ScriptedInput::PressMouse(MouseButton button, float holdSeconds) {
  InputSystem* in = Input();
  Held* h = Slot(true, button, Key::Unknown);
  if (!in || !h) return;
  in->PressMouse(button, pointer);
  h->releaseAt = holdSeconds < 0.0f ? -1.0 : Time::realtimeExact() + std::max(holdSeconds, tapSeconds);
}

void ScriptedInput::Release(Key key) {
  for (Held& h : held_)
    if (h.active && !h.mouse && h.key == key) {
      if (InputSystem* in = Input()) in->ReleaseKey(key);
      h.active = false;
    }
}

void ScriptedInput::ReleaseMouse(MouseButton button) {
  for (Held& h : held_)
    if (h.active && h.mouse && h.button == button) {
      if (InputSystem* in = Input()) in->ReleaseMouse(button, pointer);
      h.active = false;
    }
}

void ScriptedInput::ReleaseDue() {
  const double now = Time::realtimeExact();
  for (Held& h : held_) {
    if (!h.active || h.releaseAt < 0.0 || now < h.releaseAt) continue;
    if (h.mouse) ReleaseMouse(h.button);
    else Release(h.key);
  }
}

void ScriptedInput::ReleaseAll() {
  for (Held& h : held_) {
    if (!h.active) continue;
    if (h.mouse) ReleaseMouse(h.button);
    else Release(h.key);
  }
}

// Lets go of everything, so no key stays down in the input system once this component stops
// releasing them.
void ScriptedInput::OnDisabled() { ReleaseAll(); }

void ScriptedInput::Fire(float holdSeconds) { PressMouse(MouseButton::Left, holdSeconds); }

void ScriptedInput::HoldFire(bool hold) {
  if (hold) PressMouse(MouseButton::Left, -1.0f);
  else ReleaseMouse(MouseButton::Left);
}

void ScriptedInput::Zoom(bool on) {
  if (on) PressMouse(MouseButton::Right, -1.0f);
  else ReleaseMouse(MouseButton::Right);
}

void ScriptedInput::Reload() { Press(Key::R, 0.0f); }
void ScriptedInput::Jump() { Press(Key::Space, 0.0f); }
void ScriptedInput::Crouch() { Press(Key::C, 0.0f); }
void ScriptedInput::NextWeapon() { Press(Key::E, 0.0f); }
void ScriptedInput::Pause() { Press(Key::Escape, 0.0f); }
void ScriptedInput::ThrowGrenade(float holdSeconds) { Press(Key::G, holdSeconds); }

void ScriptedInput::Sprint(bool on) {
  if (on) Press(Key::LeftShift, -1.0f);
  else Release(Key::LeftShift);
}

void ScriptedInput::Move(const glm::vec2& direction) {
  const auto hold = [this](Key key, bool down) {
    const bool held = [&] {
      for (const Held& h : held_)
        if (h.active && !h.mouse && h.key == key) return true;
      return false;
    }();
    // Acts only on a change, so Move can be called every frame without repeating presses. A
    // direction of (0.5, 1) holds W and D, and a later zero lets both go.
    if (down && !held) Press(key, -1.0f);
    if (!down && held) Release(key);
  };
  hold(Key::W, direction.y > 0.1f);
  hold(Key::S, direction.y < -0.1f);
  hold(Key::D, direction.x > 0.1f);
  hold(Key::A, direction.x < -0.1f);
}

void ScriptedInput::SelectWeapon(int number) {
  if (number == 0) return Press(Key::H, 0.0f);
  if (number < 1 || number > 9) return;
  Press(kNumberKey[number], 0.0f);
}
