#include "platform/kit/InputReader.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/InputState.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/TouchControls.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr Key kSelectKey[InputReader::kSelectKeys] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5,
                                                      Key::Num6, Key::Num7, Key::Num8, Key::Num9};

float Axis(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

glm::vec2 ClampLength(glm::vec2 v) {
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}

}  // namespace

bool InputReader::SelectPress(int number) const {
  if (number < 1 || number > kSelectKeys) return false;
  return selectPress_[static_cast<size_t>(number - 1)];
}

void InputReader::OnFrame() { Read(); }

void InputReader::Clear() {
  move = {0, 0};
  lookX = lookY = 0.0f;
  fireHold = firePress = zoomHold = zoomPress = reloadPress = jumpPress = crouchPress = pronePress = false;
  sprintHold = selectGrenPress = grenadeHold = dropPress = false;
  padUp = padDown = padLeft = padRight = false;
  mouseWheel = 0.0f;
  leanHold = 0;
  holsterPress = selectNextPress = selectPrevPress = toggleCameraHold = toggleCameraPress = pausePress = false;
  lookDragging = false;
  selectPress_.fill(false);
}

void InputReader::Read() {
  Clear();
  const InputSystem* input = world().system<InputSystem>();
  if (!input) return;
  const InputState& in = input->state();
  // Pause stays reachable when the player's own actions are switched off (death, cut-scenes).
  pausePress = in.GetKeyDown(Key::Escape) || in.GetPadButtonDown(PadButton::Start);
  if (!enableInput) return;
  const UiSystem* ui = world().system<UiSystem>();
  ReadKeyboardAndMouse(in, ui && ui->tapTakenThisFrame());
  ReadGamepad(in);
  ReadTouch();
  move = ClampLength(move);
  if (invertLook) lookY = -lookY;
  // A quick tap of the grenade key may be over before the grenade reaches the hand.
  if (grenadeHold) lastGrenadeHoldTime = Time::time();
}

void InputReader::ReadKeyboardAndMouse(const InputState& in, bool tapTaken) {
  move.x += Axis(in.GetKey(Key::A), in.GetKey(Key::D));
  move.y += Axis(in.GetKey(Key::S), in.GetKey(Key::W));
  const bool settling = mouseSettleFrames_ > 0 && mouseSettleFrames_-- > 0;
  const glm::vec2 mouse = mouseLook && !settling ? in.mouseDelta() : glm::vec2(0.0f);
  // Window y grows downwards; moving the mouse up looks up.
  lookX += mouse.x * mouseSensitivity;
  lookY -= mouse.y * mouseSensitivity;
  // A click that pressed an interface button is not also a shot, for as long as it is held.
  const bool down = in.GetMouseButtonDown(MouseButton::Left);
  if (down) clickOnInterface_ = tapTaken;
  else if (!in.GetMouseButton(MouseButton::Left)) clickOnInterface_ = false;
  // A press and release inside one frame still holds the trigger for that frame, so a quick
  // click fires an automatic weapon once, as it fires a single-shot one.
  fireHold = (in.GetMouseButton(MouseButton::Left) || down) && !clickOnInterface_;
  firePress = down && !clickOnInterface_;
  zoomHold = in.GetMouseButton(MouseButton::Right);
  zoomPress = in.GetMouseButtonDown(MouseButton::Right);
  reloadPress = in.GetKeyDown(Key::R);
  jumpPress = in.GetKeyDown(Key::Space);
  crouchPress = in.GetKeyDown(Key::C);
  pronePress = in.GetKeyDown(Key::Z);
  sprintHold = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
  // Q and E already cycle the weapons, so the lean sits on the arrow keys beside the mouse hand.
  leanHold = static_cast<int>(in.GetKey(Key::Right)) - static_cast<int>(in.GetKey(Key::Left));
  grenadeHold = in.GetKey(Key::G);
  selectGrenPress = in.GetKeyDown(Key::T);
  dropPress = in.GetKeyDown(Key::X);
  holsterPress = in.GetKeyDown(Key::H);
  selectNextPress = in.GetKeyDown(Key::E);
  selectPrevPress = in.GetKeyDown(Key::Q);
  toggleCameraHold = in.GetKey(Key::V);
  toggleCameraPress = in.GetKeyDown(Key::V);
  mouseWheel = in.wheel().y;
  for (int i = 0; i < kSelectKeys; ++i) selectPress_[static_cast<size_t>(i)] = in.GetKeyDown(kSelectKey[i]);
}

void InputReader::ReadGamepad(const InputState& in) {
  move.x += DeadZone(in.GetPadAxis(PadAxis::LeftX));
  move.y -= DeadZone(in.GetPadAxis(PadAxis::LeftY));  // pads report y down
  const float dt = Time::deltaTime();
  lookX += DeadZone(in.GetPadAxis(PadAxis::RightX)) * padLookSpeed * dt;
  lookY -= DeadZone(in.GetPadAxis(PadAxis::RightY)) * padLookSpeed * dt;
  const bool trigger = in.GetPadAxis(PadAxis::RightTrigger) > 0.5f;
  fireHold = fireHold || trigger;
  zoomHold = zoomHold || in.GetPadAxis(PadAxis::LeftTrigger) > 0.5f;
  reloadPress = reloadPress || in.GetPadButtonDown(PadButton::X);
  jumpPress = jumpPress || in.GetPadButtonDown(PadButton::A);
  crouchPress = crouchPress || in.GetPadButtonDown(PadButton::B);
  sprintHold = sprintHold || in.GetPadButton(PadButton::LeftStick);
  grenadeHold = grenadeHold || in.GetPadButton(PadButton::LeftShoulder);
  selectGrenPress = selectGrenPress || in.GetPadButtonDown(PadButton::RightShoulder);
  selectNextPress = selectNextPress || in.GetPadButtonDown(PadButton::Y);
  toggleCameraHold = toggleCameraHold || in.GetPadButton(PadButton::Back);
  toggleCameraPress = toggleCameraPress || in.GetPadButtonDown(PadButton::Back);
  padUp = in.GetPadButtonDown(PadButton::DPadUp);
  padDown = in.GetPadButtonDown(PadButton::DPadDown);
  padLeft = in.GetPadButtonDown(PadButton::DPadLeft);
  padRight = in.GetPadButtonDown(PadButton::DPadRight);
}

void InputReader::ReadTouch() {
  TouchControls* touch = touchControls.get();
  if (!touch || !touch->isActiveAndEnabled()) {
    touchZoomLatched_ = false;
    return;
  }
  const TouchActions& t = touch->Poll();
  move += t.stick;
  lookX += t.lookDelta.x * touchSensitivity;
  lookY -= t.lookDelta.y * touchSensitivity;
  lookDragging = t.looking;
  firePress = firePress || t.firePress;
  fireHold = fireHold || t.fireHold;
  if (t.zoomPress) touchZoomLatched_ = !touchZoomLatched_;
  zoomPress = zoomPress || t.zoomPress;
  zoomHold = zoomHold || touchZoomLatched_;
  reloadPress = reloadPress || t.reloadPress;
  jumpPress = jumpPress || t.jumpPress;
  crouchPress = crouchPress || t.crouchPress;
  grenadeHold = grenadeHold || t.grenadeHold;
  selectNextPress = selectNextPress || t.switchPress;
  if (leanHold == 0) leanHold = t.lean;
}

float InputReader::DeadZone(float value) const {
  if (std::abs(value) < padDeadZone) return 0.0f;
  // Rescaled so the stick still reaches 1 at full travel and starts from 0 past the dead zone.
  const float sign = value < 0.0f ? -1.0f : 1.0f;
  return sign * (std::abs(value) - padDeadZone) / (1.0f - padDeadZone);
}
