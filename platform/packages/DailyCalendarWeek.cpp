#include "platform/packages/DailyCalendarWeek.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SavedState.h"

// A last date that is no real date (edited by hand, or written by a clock gone wrong) grants
// nothing: it is taken as today's claim, and written so, with one log line. Starting the week
// again instead would pay day 1 on every start; the week goes on tomorrow.
std::optional<DailyCalendarWeek::LastClaim> DailyCalendarWeek::Last(const LocalDate& today) {
  SavedState& store = SavedState::Get();
  if (!store.HasKey(LastDateKey)) return std::nullopt;
  const int day = std::clamp(store.GetInt(DayKey), 1, kDays);
  const std::optional<LocalDate> date = LocalDate::FromNumber(store.GetInt(LastDateKey));
  if (date) return LastClaim{*date, day};
  Log::Error(std::string("Daily calendar: ") + LastDateKey + " holds no date; today counts as claimed");
  store.SetInt(LastDateKey, today.AsNumber());
  store.SetInt(DayKey, day);
  return LastClaim{today, day};
}

bool DailyCalendarWeek::IsClaimDue(const LocalDate& today) {
  const std::optional<LastClaim> last = Last(today);
  return !last || today > last->date;
}

int DailyCalendarWeek::NextDay(const LocalDate& today) {
  const std::optional<LastClaim> last = Last(today);
  if (!last) return 1;
  if (LocalDate::DaysBetween(last->date, today) > 1) return 1;  // a day was missed
  return last->day % kDays + 1;
}

int DailyCalendarWeek::DaysTaken(const LocalDate& today) {
  if (!IsClaimDue(today)) return Last(today)->day;  // today's is taken: the ticks run up to it
  return NextDay(today) - 1;
}

int DailyCalendarWeek::Claim(const LocalDate& today) {
  if (!IsClaimDue(today)) return 0;
  const int day = NextDay(today);
  SavedState& store = SavedState::Get();
  store.SetInt(LastDateKey, today.AsNumber());
  store.SetInt(DayKey, day);
  return day;
}

std::chrono::seconds DailyCalendarWeek::TimeToNextClaim(const DeviceClock& clock) {
  const std::optional<LastClaim> last = Last(clock.Today());
  if (!last || clock.Today() > last->date) return std::chrono::seconds{0};
  const auto opens = DeviceClock::StartOfDay(last->date.AddDays(1));
  return std::max(std::chrono::seconds{0}, std::chrono::ceil<std::chrono::seconds>(opens - clock.Now()));
}
