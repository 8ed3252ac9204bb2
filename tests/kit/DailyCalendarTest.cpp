// The daily-reward calendar under a test clock: one claim per local day, the next day after
// midnight, a missed day restarting the week, a clock set back granting nothing, and the screen
// that shows "Claim" only while a claim is due and raises each claimed day's notification once.
#include <gtest/gtest.h>

#include <memory>

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiText.h"

namespace {
// Checks the rules of the daily reward week and the screen that shows them, using fixed dates and
// an in-memory store in place of the real ones. The base fixture makes its store the current one,
// and the static week functions work on that, taking the day or clock as an argument. The second
// fixture adds a world with a Device whose clock the tests set, builds the screen on a canvas and
// counts the events raised for each day.
class DailyCalendarTest : public testing::Test {
 protected:
  void SetUp() override { SavedState::SetCurrent(store.get()); }
  // The current store is a raw pointer to one the fixture owns, so it is cleared before the
  // fixture is destroyed and the store goes with it.
  void TearDown() override { SavedState::SetCurrent(nullptr); }

  // Day 0 is 23 December 2026, so offsets from 9 on fall in January 2027 and the steps below also
  // cross a year's end.
  static LocalDate Day(int offset) { return LocalDate{2026, 12, 23}.AddDays(offset); }
  std::vector<SavedState::Entry> Entries() const { return store->Entries(); }

  std::unique_ptr<SavedState> store = SavedState::InMemory();
};

// Order matters, as entries are compared index by index, and only the key and the integer value
// are looked at.
bool SameEntries(const std::vector<SavedState::Entry>& a, const std::vector<SavedState::Entry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].key != b[i].key || a[i].intValue != b[i].intValue) return false;
  return true;
}

TEST_F(DailyCalendarTest, DayRulesUnderATestClock) {
  // Each step claims on the given day (an offset from a first claim) and expects that day of the
  // week, or 0 for no claim (with nothing written).
  const struct {
    const char* what;
    int offset;
    int granted;
  } steps[] = {
      {"a fresh save takes day 1", 0, 1},
      {"the same day again takes nothing", 0, 0},
      {"the next day takes day 2", 1, 2},
      {"the clock set back a day takes nothing", 0, 0},
      {"the clock set back a year takes nothing", -365, 0},
      {"the day after takes day 3", 2, 3},
      {"a missed day starts the week again", 4, 1},
      {"then day 2", 5, 2},
      {"day 3", 6, 3},
      {"day 4", 7, 4},
      {"day 5", 8, 5},
      {"day 6", 9, 6},
      {"day 7", 10, 7},
      {"after day 7 a new week starts", 11, 1},
  };
  // All steps share one store, so each result depends on the claims before it. For example, offset
  // 4 restarts the week because the last claim was at offset 2 and offset 3 was skipped.
  for (const auto& s : steps) {
    // Taken before IsClaimDue as well as Claim, so on a day without a grant neither call may write
    // anything.
    const auto before = Entries();
    EXPECT_EQ(DailyCalendarWeek::IsClaimDue(Day(s.offset)), s.granted != 0) << s.what;
    EXPECT_EQ(DailyCalendarWeek::Claim(Day(s.offset)), s.granted) << s.what;
    if (s.granted == 0) {
      EXPECT_TRUE(SameEntries(before, Entries())) << s.what;
    }
    // Searching backwards from position 0 can match only at the start, so this demands that every
    // key begins with the prefix.
    for (const auto& entry : Entries()) EXPECT_EQ(entry.key.rfind("DailyCalendar", 0), 0u) << entry.key;
  }
}

TEST_F(DailyCalendarTest, TheWeekShownTicksTheDaysTakenAndNamesTheNextOne) {
  EXPECT_EQ(DailyCalendarWeek::DaysTaken(Day(0)), 0);
  DailyCalendarWeek::Claim(Day(0));
  DailyCalendarWeek::Claim(Day(1));
  EXPECT_EQ(DailyCalendarWeek::DaysTaken(Day(1)), 2);  // today's taken
  EXPECT_EQ(DailyCalendarWeek::NextDay(Day(1)), 3);    // tomorrow's
  EXPECT_EQ(DailyCalendarWeek::DaysTaken(Day(2)), 2);  // due: day 3 is today
  EXPECT_EQ(DailyCalendarWeek::DaysTaken(Day(5)), 0);  // missed: the week starts again
  EXPECT_EQ(DailyCalendarWeek::NextDay(Day(5)), 1);
}

TEST_F(DailyCalendarTest, TheTimerRunsToTheNextLocalMidnight) {
  // The clock reads this variable through the lambda's reference, so adding to it later moves the
  // clock on without another SetLocal.
  DeviceClock::TimePoint machine = std::chrono::system_clock::now();
  DeviceClock clock([&] { return machine; });
  clock.SetLocal(*DeviceClock::Parse("2026-12-23T21:30"));
  EXPECT_EQ(DailyCalendarWeek::TimeToNextClaim(clock).count(), 0);
  DailyCalendarWeek::Claim(clock.Today());
  // From 21:30 to midnight is two and a half hours, or 150 minutes, and the count is in seconds:
  // 9000.
  EXPECT_EQ(DailyCalendarWeek::TimeToNextClaim(clock).count(), 150 * 60);
  EXPECT_EQ(DailyRewardCalendar::TimerText(DailyCalendarWeek::TimeToNextClaim(clock)), "Next prize in 02:30:00");
  // This lands exactly on 00:00, so the claim must be due at midnight itself and not a second
  // later.
  machine += std::chrono::minutes(150);
  EXPECT_EQ(DailyCalendarWeek::TimeToNextClaim(clock).count(), 0);
  EXPECT_TRUE(DailyCalendarWeek::IsClaimDue(clock.Today()));
}

TEST_F(DailyCalendarTest, AnUnreadableLastDateGrantsNothingTodayAndTheWeekGoesOnTomorrow) {
  // 20261232 would be the 32nd of December. A stored 0 is unreadable too, unlike a fresh save,
  // which has no entry and is granted day 1.
  for (const int32_t stored : {99999999, -5, 20261232, 0}) {
    store->SetInt(DailyCalendarWeek::LastDateKey, stored);
    store->SetInt(DailyCalendarWeek::DayKey, 4);
    LogCapture log;
    EXPECT_FALSE(DailyCalendarWeek::IsClaimDue(Day(0))) << stored;
    EXPECT_EQ(DailyCalendarWeek::Claim(Day(0)), 0) << stored;
    EXPECT_EQ(DailyCalendarWeek::Claim(Day(0)), 0) << stored;
    EXPECT_EQ(log.Count("holds no date"), 1) << stored << ": said once, then written as today";
    // The stored day 4 survives the unreadable date, so the claim after it continues with day 5
    // instead of restarting at 1.
    EXPECT_EQ(DailyCalendarWeek::Claim(Day(1)), 5) << stored;
  }
}

// The screen a player sees, in a world whose device clock the test moves.
class CalendarScreenTest : public DailyCalendarTest {
 protected:
  // This override replaces the base SetUp, which has to be called first so that a current store
  // exists before the calendar is built.
  void SetUp() override {
    DailyCalendarTest::SetUp();
    DeviceOptions options;
    options.clockStart = DeviceClock::Parse("2026-12-23T10:00");
    world.AddSystem(std::make_unique<Device>(options));
    device = world.system<Device>();
    GameObject* canvas = world.Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UiBox>()->Fill();
    world.BeginBatch();
    calendar = BuildDailyRewardCalendar(*canvas, {"a", "b", "c", "d", "e", "f", "g"});
    // The index is captured by value because it changes with the loop. Counts start at 0, so day 1
    // is raised[0].
    for (int i = 0; i < DailyCalendarWeek::kDays; ++i) calendar->onDayClaimed[i].AddListener([this, i] { ++raised[i]; });
    world.EndBatch();
    world.Frame(1.0 / 60);
  }
  bool ClaimShown() const { return calendar->claimButton->activeInHierarchy(); }

  World world;
  Device* device = nullptr;
  DailyRewardCalendar* calendar = nullptr;
  std::array<int, DailyCalendarWeek::kDays> raised{};
};

TEST_F(CalendarScreenTest, ClaimShowsOnlyWhileDueAndRaisesTheDayOnce) {
  ASSERT_TRUE(ClaimShown());
  EXPECT_EQ(calendar->dayMarks[0]->text, "Today");
  EXPECT_EQ(calendar->Claim(), 1);
  EXPECT_EQ(calendar->Claim(), 0);
  world.Frame(1.0 / 60);
  EXPECT_EQ(raised[0], 1);
  EXPECT_FALSE(ClaimShown());
  EXPECT_EQ(calendar->dayMarks[0]->text, "Taken");
  // The device clock started at 10:00, which leaves 14 hours until midnight.
  EXPECT_EQ(calendar->timerText->text, "Next prize in 14:00:00");

  // Tomorrow, with the screen opened again.
  world.system<Device>()->clock().SetLocal(*DeviceClock::Parse("2026-12-24T00:01"));
  // Switching the object off and on stands for reopening the screen. No frame runs before the
  // check, so the button has to return without waiting for one.
  calendar->gameObject().SetActive(false);
  calendar->gameObject().SetActive(true);
  EXPECT_TRUE(ClaimShown());
  EXPECT_EQ(calendar->Claim(), 2);
  EXPECT_EQ(raised[0], 1);
  EXPECT_EQ(raised[1], 1);
}

TEST_F(CalendarScreenTest, MidnightWithTheScreenOpenBringsTheButtonBack) {
  world.system<Device>()->clock().SetLocal(*DeviceClock::Parse("2026-12-23T23:59"));
  calendar->Claim();
  world.Frame(1.0 / 60);
  EXPECT_FALSE(ClaimShown());
  // The screen stays open this time, so one frame alone must notice the new date. The claim at
  // 23:59 belonged to the 23rd, which makes the next one due a minute later.
  world.system<Device>()->clock().SetLocal(*DeviceClock::Parse("2026-12-24T00:00"));
  world.Frame(1.0 / 60);
  EXPECT_TRUE(ClaimShown());
}
}  // namespace
