#pragma once
// Remembers, for the whole run, the local date on which the daily calendar last came up on its
// own when the menu started, so a player who closed it unclaimed is not asked again that day.
// It sits beside the offers' controller, which outlives every menu load.
#include <optional>

#include "platform/device/DeviceClock.h"
#include "platform/engine/Component.h"

class DailyCalendarPrompt : public Component {
 public:
  std::optional<LocalDate> shownOn;  // none before the first time
};
