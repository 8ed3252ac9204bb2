#pragma once
// What the menu shows on top of itself when it starts: the daily-reward calendar while a claim
// is due, at most once a day in a run (a player who closed it unclaimed is not asked again that
// day), and the day's offer once the calendar closes; otherwise the day's offer at once. It sits
// beside the offers' controller, which outlives every menu load, to remember the day.
#include <optional>

#include "platform/device/DeviceClock.h"
#include "platform/engine/Component.h"

class World;

class DailyCalendarPrompt : public Component {
 public:
  std::optional<LocalDate> shownOn;  // the local date it last came up on its own

  // Called by the main menu when it starts.
  static void ShowOnMenuStart(World& world);
};
