#include "behaviours/MouseLock.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

void MouseLock::OnFrame() {
  Device* device = world().system<Device>();
  if (!device) return;
  device->SetCursorVisible(false);
}

void MouseLock::OnDisabled() {
  if (Device* device = world().system<Device>()) device->SetCursorVisible(true);
}
