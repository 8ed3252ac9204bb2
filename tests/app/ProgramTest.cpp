// Runs the real `scopeline` program as a player or a support engineer would, and checks what it
// prints and the exit code it ends with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"

namespace {

using RunResult = ProgramRun;
RunResult Scopeline(const std::string& args) { return RunScopeline(args); }

// Gives each test its own save folder, named from the process id and the test's name, so tests
// running side by side do not share a store. SetUp clears anything left under that name but does
// not create the folder, so the program starts with a path that does not exist yet.
class Program : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("scopeline-app-" + std::to_string(::getpid()) + "-" +
                                                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The spaces at both ends let a test put this before or after the other arguments.
  std::string Save() const { return " --save-dir " + dir.string() + " "; }
  std::filesystem::path dir;
};

TEST_F(Program, BadFlagsAndValuesAreOneLineAndExitTwo) {
  // The last case is well formed and fails only because no scene has that name; it must end like a
  // malformed flag.
  const char* cases[] = {"--bogus", "--frames", "--frames -3", "--frames ten", "--seed x", "--size 12", "--size 0x0",
                         "--memory-mb 0", "--quality 6", "--quality low", "--scene Atlantis --headless --frames 1"};
  for (const char* args : cases) {
    const RunResult r = Scopeline(args + Save());
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << "\n" << r.out;
  }
}

TEST_F(Program, HelpAndVersion) {
  EXPECT_EQ(Scopeline("--help").exitCode, 0);
  EXPECT_NE(Scopeline("--help").out.find("--headless"), std::string::npos);
  // rfind with position 0 can match only at the very start, so a result of 0 means the output
  // begins with this text. The summary checks below use the same idiom.
  EXPECT_EQ(Scopeline("--version").out.rfind("scopeline ", 0), 0u);
}

TEST_F(Program, HeadlessEmptySceneRunsItsFramesAndEnds) {
  const RunResult r = Scopeline("--headless --scene Empty --frames 600" + Save());
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Each call is a separate process, so a value read back must have come from the save folder. The
// folder flag is tried on both sides of the subcommand.
TEST_F(Program, PrefsSetThenGetInANewProcess) {
  ASSERT_EQ(Scopeline("prefs set Coins 5" + Save()).exitCode, 0);
  ASSERT_EQ(Scopeline("prefs set Zoom 1.5 --float" + Save()).exitCode, 0);
  EXPECT_EQ(Scopeline(Save() + "prefs get Coins").out, "5\n");
  EXPECT_EQ(Scopeline(Save() + "prefs get Absent").out, "0\n");
  EXPECT_EQ(Scopeline("prefs list" + Save()).out, "Coins\tint\t5\nZoom\tfloat\t1.5\n");
  EXPECT_EQ(Scopeline("prefs set Coins lots" + Save()).exitCode, 2);
  EXPECT_EQ(Scopeline("prefs frobnicate" + Save()).exitCode, 2);
}

TEST_F(Program, WalletAndProgressTablesSeeTheSameStore) {
  ASSERT_EQ(Scopeline("wallet add-demo 250 40" + Save()).exitCode, 0);
  // The wallet command writes and prefs reads, which shows that both use the same keys in the same
  // store.
  EXPECT_EQ(Scopeline(Save() + "prefs get Coins").out, "250\n");
  EXPECT_EQ(Scopeline(Save() + "prefs get Diamonds").out, "40\n");
  ASSERT_EQ(Scopeline("wallet reset" + Save()).exitCode, 0);
  EXPECT_EQ(Scopeline("wallet add-demo lots 1" + Save()).exitCode, 2);

  const RunResult levels = Scopeline("levels" + Save());
  EXPECT_EQ(levels.exitCode, 0);
  EXPECT_EQ(levels.out.rfind("id\t", 0), 0u) << levels.out;
  // The leading newline ties the match to the start of a row, so the id cannot be found in the
  // middle of another one.
  EXPECT_NE(levels.out.find("\ndesert-1\tDesert\tCampaign\t"), std::string::npos) << levels.out;
  const RunResult weapons = Scopeline("weapons" + Save());
  EXPECT_NE(weapons.out.find("\nDesertEagle\t"), std::string::npos) << weapons.out;
}

TEST_F(Program, AutoplayWinsTheFirstDesertLevelAndSaysSoInOneLine) {
  const RunResult r = Scopeline("--headless --autoplay --level desert-1 --seed 1" + Save());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string summary = SummaryLine(r.out);
  EXPECT_EQ(summary.rfind("result: won kills=4/4 ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("autoplay: kill 4/4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("autoplay: wave 1 t="), std::string::npos) << r.out;
  // The kill that ends the first wave launches the second: its line comes first, and the game
  // times of the lines never go back.
  EXPECT_LT(r.out.find("autoplay: kill 1/4"), r.out.find("autoplay: wave 2 t=")) << r.out;
  double last = 0;
  for (size_t at = r.out.find("autoplay: "); at != std::string::npos; at = r.out.find("autoplay: ", at + 1)) {
    const size_t end = r.out.find('\n', at);
    // A line without a time gives either npos or a position in some later line. Both are not less
    // than end, so the assertion below catches both.
    const size_t t = r.out.find(" t=", at);
    ASSERT_LT(t, end) << r.out.substr(at, end - at);
    // stod reads the number at the front and ignores the rest of the line.
    const double time = std::stod(r.out.substr(t + 3, end - t - 3));
    // Equal times are allowed, since two events can fall at the same game time.
    EXPECT_GE(time, last) << r.out.substr(at, end - at);
    last = time;
  }
}

TEST_F(Program, AutoplayReplaysExactlyForTheSameSeed) {
  // Each run from a fresh save: a run keeps what a player's taps chose (the auto-fire turned
  // off), and the next one starts from that.
  auto run = [this](int n) {
    // Nested under the fixture's folder, so TearDown removes these saves too.
    const std::filesystem::path save = dir / ("replay-" + std::to_string(n));
    return SummaryLine(Scopeline("--headless --autoplay --level snow-1 --seed 7 --quiet --save-dir " + save.string()).out);
  };
  const std::string first = run(0);
  // Without this, runs that all printed no summary would compare equal and pass.
  ASSERT_FALSE(first.empty());
  for (int n = 1; n <= 2; ++n) EXPECT_EQ(WithoutWallClock(run(n)), WithoutWallClock(first));
}

// Every kill shot of the sniper level is replayed from the bullet, one line per flight, and the
// same seed replays the same flights; without the bullet camera the same kills take no flight.
TEST_F(Program, SniperKillShotsFlyTheSameWayForTheSameSeed) {
  // The save folder is part of the shared arguments, so the second run starts from what the first
  // one left there, and its flights must still match.
  const std::string args = "--headless --autoplay --level sniper-1 --weapon KochMS590 --seed 3" + Save();
  // Collects the flight lines in printed order, so a missing, extra or reordered flight makes the
  // comparison fail as surely as a changed one.
  const auto flights = [](const std::string& out) {
    std::string lines;
    for (size_t at = out.find("autoplay: flight t="); at != std::string::npos; at = out.find("autoplay: flight t=", at + 1))
      lines += out.substr(at, out.find('\n', at) - at) + "\n";
    return lines;
  };
  const RunResult first = Scopeline(args);
  ASSERT_EQ(first.exitCode, 0) << first.out;
  EXPECT_EQ(SummaryLine(first.out).rfind("result: won", 0), 0u) << first.out;
  // At least one flight must exist, or the comparison below could hold between two empty texts.
  EXPECT_NE(flights(first.out), "");
  const RunResult second = Scopeline(args);
  EXPECT_EQ(flights(second.out), flights(first.out));
  EXPECT_EQ(WithoutWallClock(SummaryLine(second.out)), WithoutWallClock(SummaryLine(first.out)));

  const RunResult plain = Scopeline(args + " --no-bullet-camera");
  EXPECT_EQ(SummaryLine(plain.out).rfind("result: won", 0), 0u) << plain.out;
  EXPECT_EQ(flights(plain.out), "");
}

TEST_F(Program, AutoplayThatCannotFinishInTimeFailsWithAReason) {
  // Five game seconds are too few to win the level. The run must end with its own code, 3, and
  // still print the reason and a summary although --quiet is given.
  const RunResult r = Scopeline("--headless --autoplay --level desert-1 --seed 1 --max-game-seconds 5 --quiet" + Save());
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.out.find("did not end within 5 game seconds"), std::string::npos) << r.out;
  EXPECT_EQ(SummaryLine(r.out).rfind("result: unfinished", 0), 0u) << r.out;
}

TEST_F(Program, BenchAddsFrameFiguresBesideTheBudget) {
  const RunResult r = Scopeline("--headless --autoplay --level snow-1 --seed 1 --bench --quiet" + Save());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string summary = SummaryLine(r.out);
  // The leading space makes each name match from its start, so " draw_ms=" cannot be found inside
  // a longer name. Only the budget has its value checked; the measured figures vary from run to
  // run.
  for (const char* field : {" logic_ms=", " physics_ms=", " draw_ms=", " frame_ms=", " draw_calls=", " triangles=", " cpu_ms=", " budget_ms=16.7", " npcs_max=", " rss_mb="})
    EXPECT_NE(summary.find(field), std::string::npos) << field << " in " << summary;
}

// Both command lines are well formed, so the refusal comes from looking up the name, and it shares
// exit code 2 with bad flags.
TEST_F(Program, UnknownLevelOrWeaponIsRefused) {
  EXPECT_EQ(Scopeline("--headless --level moon-1 --frames 1" + Save()).exitCode, 2);
  EXPECT_EQ(Scopeline("--headless --level desert-1 --weapon Slingshot --frames 1" + Save()).exitCode, 2);
}

}  // namespace
