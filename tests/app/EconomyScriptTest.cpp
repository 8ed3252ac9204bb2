// The calendar, the shop and the rewards played through the real program with `--script` and
// `--clock`, the way a person tries tomorrow's prize today, then read back with `prefs`.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace {
class EconomyScript : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("scopeline-economy-" + std::to_string(::getpid()) + "-" +
                                                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Save() const { return " --save-dir " + (dir / "save").string(); }
  ProgramRun Play(const std::string& clock, const std::string& steps) {
    const std::filesystem::path file = dir / "steps.txt";
    std::ofstream(file) << steps;
    return RunScopeline("--headless --clock " + clock + Save() + " --script " + file.string());
  }
  // Every saved key but the offers' rotation counter, which moves on at each menu start.
  std::string Prefs() {
    std::string kept;
    std::istringstream lines(RunScopeline("prefs list" + Save()).out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("OfferIndex\t", 0) != 0) kept += line + "\n";
    return kept;
  }
  std::string Get(const std::string& key) { return RunScopeline("prefs get " + key + Save()).out; }
  std::filesystem::path dir;
};

constexpr const char* kClaim = "expect Play\ntap Claim\nwait 1\n";

TEST_F(EconomyScript, OneClaimADayTheNextDayAfterMidnightAndNothingForAClockSetBack) {
  // A fresh save: the calendar is on top of the menu and day 1 pays 100 diamonds.
  ProgramRun r = Play("2026-12-23T20:00", kClaim);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Get("Diamonds"), "100\n");
  EXPECT_EQ(Get("DailyCalendarLastDate"), "20261223\n");
  const std::string afterDayOne = Prefs();

  // The same day again: no "Claim" to tap, and nothing changes.
  r = Play("2026-12-23T23:59", kClaim);
  EXPECT_EQ(r.exitCode, 4) << r.out;
  EXPECT_NE(r.out.find("cannot tap \"Claim\""), std::string::npos) << r.out;
  EXPECT_EQ(Prefs(), afterDayOne);

  // Just after midnight: day 2, two grenades on the first stock of 2.
  r = Play("2026-12-24T00:01", kClaim);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Get("PreviousGernades"), "4\n");
  EXPECT_EQ(Get("DailyCalendarDay"), "2\n");
  const std::string afterDayTwo = Prefs();

  // The clock set back a day grants nothing.
  r = Play("2026-12-23T12:00", kClaim);
  EXPECT_EQ(r.exitCode, 4) << r.out;
  EXPECT_EQ(Prefs(), afterDayTwo);
}

TEST_F(EconomyScript, AMissedDayStartsTheWeekAgain) {
  ASSERT_EQ(Play("2026-12-23T10:00", kClaim).exitCode, 0);
  ASSERT_EQ(Play("2026-12-24T10:00", kClaim).exitCode, 0);
  ASSERT_EQ(Play("2026-12-26T10:00", kClaim).exitCode, 0);
  EXPECT_EQ(Get("DailyCalendarDay"), "1\n");
  EXPECT_EQ(Get("Diamonds"), "200\n");  // day 1 twice
}

// The whole economy in one sitting, as a player would: buy kits in the shop, take today's prize,
// watch a video for free coins, then play a mission; the store holds exactly what was earned.
TEST_F(EconomyScript, ShopCalendarAndVideoThenAMissionLeaveExactlyWhatWasEarned) {
  ASSERT_EQ(RunScopeline("prefs set Coins 200" + Save()).exitCode, 0);
  const ProgramRun r = Play("2026-12-23T18:00",
                            "expect Play\n"
                            "tap Claim\n"          // day 1: 100 diamonds
                            "tap Close\n"          // the calendar; the day's offer follows
                            "tap Close\n"          // the offer, left unclaimed
                            "tap Shop\n"
                            "tap Gift Packs\n"
                            "tap Buy Medics3\n"    // 200 coins for 3 kits
                            "tap Free Stuff\n"
                            "tap Watch FreeCoins\n"
                            "wait 6\n"             // the whole video
                            "tap Close\n"          // the video's card: 250 coins
                            "tap Back\n"
                            "tap Play\ntap Campaign\ntap Desert\ntap Level-1\ntap Equip\nwait 6\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Loaded scene \"Campaign\" (added)"), std::string::npos) << r.out;
  EXPECT_EQ(Get("Coins"), "250\n");
  EXPECT_EQ(Get("Diamonds"), "100\n");
  EXPECT_EQ(Get("PreviousMedics"), "3\n");
  EXPECT_EQ(Get("PreviousGernades"), "0\n");
}
}  // namespace
