/*
 * Draws the state of the reward week and passes claims on to it. Refresh sets tiles, marks and
 * button from the saved week, then runs OnFrame to write the timer; OnFrame in turn calls Refresh
 * when the countdown reaches zero. A claim is saved and drawn before its day's notification goes
 * out, so listeners find it already taken.
 */
#include "platform/packages/DailyRewardCalendar.h"

#include <cstdio>

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace {
const glm::vec4 kTakenTile{0.30f, 0.55f, 0.32f, 1.0f};
const glm::vec4 kTodayTile{0.95f, 0.70f, 0.20f, 1.0f};
const glm::vec4 kComingTile{0.22f, 0.26f, 0.32f, 1.0f};
}  // namespace

// A world without a device (a bare test world) reads the machine's clock.
const DeviceClock& DailyRewardCalendar::clock() const {
  static const DeviceClock machine;
  const Device* device = world().system<Device>();
  return device ? device->clock() : machine;
}

bool DailyRewardCalendar::IsClaimDue() const { return DailyCalendarWeek::IsClaimDue(clock().Today()); }

int DailyRewardCalendar::Claim() {
  const int day = DailyCalendarWeek::Claim(clock().Today());
  if (day == 0) return 0;
  Log::Info("Daily reward day " + std::to_string(day) + " claimed");
  Refresh();
  onDayClaimed[static_cast<size_t>(day - 1)].Raise();
  return day;
}

void DailyRewardCalendar::Close() {
  gameObject().SetActive(false);
  onClosed.Raise();
}

void DailyRewardCalendar::Refresh() {
  const LocalDate today = clock().Today();
  const bool due = DailyCalendarWeek::IsClaimDue(today);
  const int taken = DailyCalendarWeek::DaysTaken(today);
  const int next = DailyCalendarWeek::NextDay(today);
  for (int i = 0; i < DailyCalendarWeek::kDays; ++i) {
    const int day = i + 1;
    const bool isToday = due && day == next;
    // If day 3 was claimed yesterday, days 1 to 3 show as taken and 4 as today. Once 4 is claimed
    // nothing is due, so 5 stays a coming day.
    if (dayTiles[i]) dayTiles[i]->color = day <= taken ? kTakenTile : isToday ? kTodayTile : kComingTile;
    if (dayMarks[i]) dayMarks[i]->text = day <= taken ? "Taken" : isToday ? "Today" : "";
  }
  if (claimButton) claimButton->SetActive(due);
  // No real countdown is -1, so the timer text is written again; being below zero, it also keeps
  // OnFrame from calling Refresh back.
  shownSecond_ = -1;
  OnFrame();
}

void DailyRewardCalendar::OnFrame() {
  const auto untilNext = DailyCalendarWeek::TimeToNextClaim(clock());
  const int second = static_cast<int>(untilNext.count());
  if (second == shownSecond_) return;
  const bool opened = shownSecond_ > 0 && second == 0;
  shownSecond_ = second;
  if (timerText) timerText->text = TimerText(untilNext);
  if (opened) Refresh();  // midnight passed with the screen open
}

std::string DailyRewardCalendar::TimerText(const std::chrono::seconds untilNext) {
  if (untilNext.count() <= 0) return "Your prize is ready";
  const long long s = untilNext.count();
  char text[64];
  // 18729 seconds read as 05:12:09.
  std::snprintf(text, sizeof text, "Next prize in %02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return text;
}
