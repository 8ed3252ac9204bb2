/*
 * Steps the device's quality level round the named levels. The label starts from the device's own
 * level, and a change goes to the device, then to the saved state, then to the label.
 */
#include "menus/QualitySetting.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/World.h"
#include "platform/ui/UiText.h"

std::string QualitySetting::NameOf(int level) {
  if (level <= 0) return "Low";
  if (level == 1) return "Medium";
  return "High";
}

void QualitySetting::OnStarted() {
  if (const Device* device = world().system<Device>()) Show(device->qualityLevel());
}

void QualitySetting::ChangeState() {
  Device* device = world().system<Device>();
  if (!device) return;
  // The clamp brings a higher level down to High before stepping: 5 becomes 2, then (2 + 1) % 3
  // gives 0, Low.
  const int next = (std::min(device->qualityLevel(), kLevels - 1) + 1) % kLevels;
  device->SetQualityLevel(next);
  SavedState::Get().SetInt(SavedKeys::QualityLevel, next);
  Show(next);
}

void QualitySetting::Show(int level) const {
  if (UiText* text = label.get()) text->text = NameOf(level);
}
