#include "behaviours/MouseLock.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/InputReader.h"

void MouseLock::OnFrame() {
  const InputSystem* input = world().system<InputSystem>();
  if (!input) return;
  const InputState& in = input->interfaceState();
  // The cursor over the game (Alt, a panel) must not turn it; away from the window (an ad card,
  // another window) the game gets no mouse to read anyway.
  const bool pointing = in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt) || (pointerWanted && pointerWanted());
  if (InputReader* reader = look.get()) reader->mouseLook = !pointing;
  Capture(!pointing && !input->gameInputBlocked() && in.windowFocused());
}

void MouseLock::OnDisabled() {
  if (InputReader* reader = look.get()) reader->mouseLook = true;
  Capture(false);
}

void MouseLock::Capture(bool on) {
  if (on == captured_) return;
  captured_ = on;
  if (InputReader* reader = look.get(); reader && on) reader->IgnoreMouseMotion();
  if (Device* device = world().system<Device>()) {
    device->SetCursorLocked(on);
    device->SetCursorVisible(!on);
  }
}
