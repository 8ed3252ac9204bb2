#pragma once
// The week of the daily-reward calendar: which of its seven days a claim today would take, when
// the next claim opens, and what a claim writes. One claim per local calendar day; the day after
// a claim takes the next day of the week, a missed day starts the week again, and a clock set
// back (today not later than the last claim) claims nothing. The saved state changes only when
// a day is claimed.
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/device/DeviceClock.h"

class DailyCalendarWeek {
 public:
  static constexpr int kDays = 7;
  static constexpr const char* LastDateKey = "DailyCalendarLastDate";  // local date of the last claim, YYYYMMDD
  static constexpr const char* DayKey = "DailyCalendarDay";            // the day of the week it took, 1..7

  static bool IsClaimDue(const LocalDate& today);
  // The day a claim today takes (1..7), or, when none is due, the day the next claim takes.
  static int NextDay(const LocalDate& today);
  // Days of the current week already taken (0..7), for the screen's ticks.
  static int DaysTaken(const LocalDate& today);
  // Takes today's day and returns it (1..7); 0 and nothing written when no claim is due.
  static int Claim(const LocalDate& today);
  // Until the next claim opens at local midnight; zero while one is due.
  static std::chrono::seconds TimeToNextClaim(const DeviceClock& clock);

 private:
  struct LastClaim {
    LocalDate date;
    int day = 0;  // 1..7
  };
  static std::optional<LastClaim> Last(const LocalDate& today);
};
