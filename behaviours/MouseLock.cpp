#include "behaviours/MouseLock.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/InputReader.h"

void MouseLock::OnFrame() {
  const InputSystem* input = world().system<InputSystem>();
  if (!input) return;
  const InputState& in = input->interfaceState();
  const bool free = input->gameInputBlocked() || !in.windowFocused() || in.GetKey(Key::LeftAlt) || in.GetKey(Key::RightAlt) ||
                    (pointerWanted && pointerWanted());
  Capture(!free);
}

void MouseLock::OnDisabled() { Capture(false); }

void MouseLock::Capture(bool on) {
  if (InputReader* reader = look.get()) reader->mouseLook = on;
  if (on == captured_) return;
  captured_ = on;
  if (Device* device = world().system<Device>()) {
    device->SetCursorLocked(on);
    device->SetCursorVisible(!on);
  }
}
