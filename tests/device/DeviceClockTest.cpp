// The device's wall clock: what `--clock` accepts, that a set clock runs on from the time it was
// given, and the calendar arithmetic the daily rewards count days with.
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/device/DeviceClock.h"

namespace {
// The form is strict: two-digit fields, a T in the middle and nothing after the minutes. The date
// must exist, so 29 February passes in 2028 but not in 2027. Years before 1970 are refused, and so
// is the far end: a signed 64-bit count of nanoseconds from 1970 runs out on 11 April 2262.
TEST(DeviceClock, ParsesOnlyRealLocalDatesAndTimes) {
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"2026-12-24T09:30", true},  {"2028-02-29T00:00", true},  {"2026-12-31T23:59", true},
      {"2027-02-29T10:00", false}, {"2026-13-01T00:00", false}, {"2026-12-24T24:00", false},
      {"2026-12-24T09:60", false}, {"2026-12-24 09:30", false}, {"2026-12-24", false},
      {"tomorrow", false},         {"", false},                 {"2026-1-24T09:30", false},
      {"2026-12-24T09:30Z", false}, {"1969-12-31T23:00", false},
      {"2261-12-31T23:59", true},  {"2262-04-11T00:00", false}, {"2262-04-12T00:00", false}, {"9999-12-31T23:59", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceClock::Parse(c.text).has_value(), c.valid) << c.text;
  const LocalDateTime t = *DeviceClock::Parse("2026-12-24T09:30");
  EXPECT_EQ(t.date, (LocalDate{2026, 12, 24}));
  EXPECT_EQ(t.hour, 9);
  EXPECT_EQ(t.minute, 30);
}

TEST(DeviceClock, ASetClockReadsThatLocalTimeAndRunsOn) {
  DeviceClock::TimePoint machine = std::chrono::system_clock::now();
  // The clock reads this variable through the lambda each time, so the test moves time on by hand
  // and needs no waiting.
  DeviceClock clock([&] { return machine; });
  EXPECT_FALSE(clock.isSet());
  clock.SetLocal(*DeviceClock::Parse("2027-03-01T23:59"));
  EXPECT_TRUE(clock.isSet());
  EXPECT_EQ(DeviceClock::Format(clock.LocalNow()), "2027-03-01T23:59:00");
  // 61 seconds after 23:59:00 is 00:00:01 on the next day, so the time and the date must both roll
  // over.
  machine += std::chrono::seconds(61);
  EXPECT_EQ(DeviceClock::Format(clock.LocalNow()), "2027-03-02T00:00:01");
  EXPECT_EQ(clock.Today(), (LocalDate{2027, 3, 2}));
}

TEST(DeviceClock, TheDeviceStartsItsClockFromTheOptions) {
  DeviceOptions options;
  options.clockStart = DeviceClock::Parse("2026-12-25T08:00");
  const Device device(options);
  EXPECT_EQ(device.clock().Today(), (LocalDate{2026, 12, 25}));
  EXPECT_EQ(device.clock().LocalNow().hour, 8);
}

TEST(LocalDate, CountsDaysAcrossMonthsYearsAndLeapDays) {
  // The extra parentheses keep the commas inside the braces from being read as macro arguments.
  EXPECT_EQ((LocalDate{2026, 12, 31}.AddDays(1)), (LocalDate{2027, 1, 1}));
  EXPECT_EQ((LocalDate{2028, 2, 28}.AddDays(1)), (LocalDate{2028, 2, 29}));
  // Eight days to 31 December and two more to 2 January make 10; swapping the dates only changes
  // the sign.
  EXPECT_EQ(LocalDate::DaysBetween({2026, 12, 23}, {2027, 1, 2}), 10);
  EXPECT_EQ(LocalDate::DaysBetween({2027, 1, 2}, {2026, 12, 23}), -10);
  // The number is year * 10000 + month * 100 + day. Reading it back checks the date: 20261332
  // would be day 32 of month 13, so it gives no value.
  EXPECT_EQ((LocalDate{2026, 12, 23}.AsNumber()), 20261223);
  EXPECT_EQ(LocalDate::FromNumber(20261223), (LocalDate{2026, 12, 23}));
  EXPECT_FALSE(LocalDate::FromNumber(20261332).has_value());
  EXPECT_FALSE(LocalDate::FromNumber(-5).has_value());
}
}  // namespace
