#pragma once
// The date and time the device shows, in the machine's time zone. Everything that reads the
// calendar (the daily rewards, how old a loaded app-open ad is) asks this clock, so a run can
// start it at any local date and time (`--clock`) and try tomorrow today; it runs on from there.
#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A day of the local calendar.
struct LocalDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  auto operator<=>(const LocalDate&) const = default;
  int32_t AsNumber() const { return year * 10000 + month * 100 + day; }  // 20261223: readable in `prefs list`
  static std::optional<LocalDate> FromNumber(int32_t number);            // none when not a real date
  LocalDate AddDays(int days) const;
  static int DaysBetween(const LocalDate& from, const LocalDate& to);    // to - from, in days
  bool valid() const;
};

// A minute of the local calendar, as `--clock` writes it.
struct LocalDateTime {
  LocalDate date;
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..60
};

class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;  // the machine's clock; tests hand in their own

  DeviceClock();
  explicit DeviceClock(Source source);

  TimePoint Now() const;             // universal time, the machine's plus the set offset
  LocalDateTime LocalNow() const;
  LocalDate Today() const { return LocalNow().date; }
  // From now on the clock reads this local time and runs on from it.
  void SetLocal(const LocalDateTime& local);
  bool isSet() const { return set_; }

  // "YYYY-MM-DDTHH:MM", a real date and time the clock can hold (1970 to LastYear()); none for
  // anything else.
  static std::optional<LocalDateTime> Parse(std::string_view text);
  static int LastYear();  // the last whole year the clock can count through (2261)
  static std::string Format(const LocalDateTime& local);  // the same form, with seconds
  // The local wall time and the universal instant, both ways, in the machine's time zone.
  static LocalDateTime ToLocal(TimePoint instant);
  static TimePoint FromLocal(const LocalDateTime& local);
  static TimePoint StartOfDay(const LocalDate& date) { return FromLocal({date, 0, 0, 0}); }

 private:
  Source source_;                      // the machine's clock
  std::chrono::system_clock::duration offset_{0};  // what `--clock` moved it by, to the machine's tick
  bool set_ = false;                               // SetLocal was called
};
