/*
 * Keeps the clock as an offset added to a time source, so setting it leaves the machine's own time
 * alone. Reading goes from the source through the offset to local fields; setting turns local
 * fields into an instant and stores its distance from the source. The conversions between instant
 * and local time use the machine's time zone, while date arithmetic works on plain day counts.
 */
#include "platform/device/DeviceClock.h"

#include <cstdio>
#include <ctime>

namespace {
std::chrono::year_month_day Civil(const LocalDate& d) {
  return std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
         std::chrono::day{static_cast<unsigned>(d.day)};
}

LocalDate FromCivil(const std::chrono::year_month_day& ymd) {
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The caller must make sure that at + count lies within the text; Parse does so by checking the
// length first. A sign or blank fails as a non-digit.
bool Digits(std::string_view text, size_t at, size_t count, int& out) {
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}
}  // namespace

bool LocalDate::valid() const { return year >= 1970 && year <= 9999 && Civil(*this).ok(); }

std::optional<LocalDate> LocalDate::FromNumber(const int32_t number) {
  // 20261224 splits into 2026, 12 and 24; 20261301 gives month 13, which valid() turns down.
  const LocalDate date{number / 10000, number / 100 % 100, number % 100};
  if (!date.valid()) return std::nullopt;
  return date;
}

LocalDate LocalDate::AddDays(const int days) const {
  // Going through a day count carries over month and year ends: 2026-12-31 plus 1 day is
  // 2027-01-01.
  return FromCivil(std::chrono::sys_days{Civil(*this)} + std::chrono::days{days});
}

int LocalDate::DaysBetween(const LocalDate& from, const LocalDate& to) {
  return static_cast<int>((std::chrono::sys_days{Civil(to)} - std::chrono::sys_days{Civil(from)}).count());
}

DeviceClock::DeviceClock() : DeviceClock([] { return std::chrono::system_clock::now(); }) {}

DeviceClock::DeviceClock(Source source) : source_(std::move(source)) {}

DeviceClock::TimePoint DeviceClock::Now() const { return source_() + offset_; }

LocalDateTime DeviceClock::LocalNow() const { return ToLocal(Now()); }

void DeviceClock::SetLocal(const LocalDateTime& local) {
  // Measured from the bare source, not from Now(), so a second call replaces the first offset
  // instead of adding to it. With the source at 10:00 local time and 12:00 asked for, the offset
  // is two hours, and five minutes later the clock reads 12:05.
  offset_ = FromLocal(local) - source_();
  set_ = true;
}

// The clock counts nanoseconds in 64 bits, which end in April 2262; a year's margin leaves a
// clock started on the last day room to run on.
int DeviceClock::LastYear() {
  using namespace std::chrono;
  const year_month_day last{floor<days>(system_clock::time_point::max())};
  return static_cast<int>(last.year()) - 1;
}

std::optional<LocalDateTime> DeviceClock::Parse(const std::string_view text) {
  // 2026-12-24T09:30
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') return std::nullopt;
  LocalDateTime t;
  if (!Digits(text, 0, 4, t.date.year) || !Digits(text, 5, 2, t.date.month) || !Digits(text, 8, 2, t.date.day) ||
      !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute))
    return std::nullopt;
  if (!t.date.valid() || t.hour > 23 || t.minute > 59 || t.date.year > LastYear()) return std::nullopt;
  return t;
}

std::string DeviceClock::Format(const LocalDateTime& local) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.date.year, local.date.month, local.date.day,
                local.hour, local.minute, local.second);
  return text;
}

LocalDateTime DeviceClock::ToLocal(const TimePoint instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// A local time that a clock change skips (spring forward) lands on the hour after; one that
// happens twice takes the first, as the system's own conversion decides.
DeviceClock::TimePoint DeviceClock::FromLocal(const LocalDateTime& local) {
  std::tm tm{};
  tm.tm_year = local.date.year - 1900;
  tm.tm_mon = local.date.month - 1;
  tm.tm_mday = local.date.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // A negative value lets mktime find out whether summer time holds at that date; 0 would claim
  // standard time all year.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}
