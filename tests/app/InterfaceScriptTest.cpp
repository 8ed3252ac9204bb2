// `scopeline --script`: the program plays an interface script to its end and exits 0, stops at
// the first failed step with exit 4 and a line that names it, and refuses a malformed script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunProgram.h"

namespace {

class InterfaceScriptRun : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("scopeline-script-" + std::to_string(::getpid()) + "-" +
                                                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  ProgramRun Script(const std::string& steps, const std::string& more = "") {
    const std::filesystem::path file = dir / "steps.txt";
    std::ofstream(file) << steps;
    return RunScopeline("--headless --save-dir " + (dir / "save").string() + " --script " + file.string() + " " + more);
  }
  std::filesystem::path dir;
};

TEST_F(InterfaceScriptRun, TheCampaignRoadLoadsTheLevelWithTheEquippedWeaponInHand) {
  // The first menu of a run brings the app-open ad over everything; under it a fresh save has
  // today's calendar on top of the menu, then the day's offer. Equip shows an interstitial
  // (with no pacing gap after the app-open ad), and nothing goes on behind it until Escape
  // closes it.
  const ProgramRun r = Script("expect Play\nwait 1\ntap Close\ntap Close\ntap Close\ntap Play\ntap Campaign\ntap Desert\n"
                              "tap Level-1\ntap Equip\n"
                              "expect Ad\nwait 2.5\nkey Escape\nwait 6\n",
                              "--ad-gap 0");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Loaded scene \"Desert\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Loaded scene \"Campaign\" (added)"), std::string::npos) << r.out;
  EXPECT_LT(r.out.find("HandleInterstitialClosed"), r.out.find("Loaded scene \"Desert\"")) << r.out;
}

TEST_F(InterfaceScriptRun, BackOnTheFirstScreenShowsTheQuitPanel) {
  const ProgramRun r = Script("expect Play\nkey Escape\nexpect Leave the game?\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Show Exit Panel"), std::string::npos) << r.out;
}

TEST_F(InterfaceScriptRun, AFailedStepEndsTheRunWithExitFourAndSaysWhich) {
  const ProgramRun r = Script("expect Play\n\n# nothing like it on the menu\ntap Parachute\nexpect Play\n");
  EXPECT_EQ(r.exitCode, 4) << r.out;
  EXPECT_NE(r.out.find("steps.txt:4: cannot tap \"Parachute\""), std::string::npos) << r.out;
  EXPECT_EQ(Script("expect Not on any screen\n").exitCode, 4);
}

TEST_F(InterfaceScriptRun, AMalformedScriptIsAUsageError) {
  const char* cases[] = {"jump\n", "tap\n", "wait soon\n", "key Hyperspace\n", "shot picture.jpg\n"};
  for (const char* steps : cases) {
    const ProgramRun r = Script(steps);
    EXPECT_EQ(r.exitCode, 2) << steps << r.out;
    EXPECT_NE(r.out.find("steps.txt:1:"), std::string::npos) << steps << r.out;
  }
  EXPECT_EQ(RunScopeline("--headless --script " + (dir / "absent.txt").string()).exitCode, 2);
}

// Input a script cannot mean: a wait nobody would sit through, a file that is not a file, and
// a line too long or too strange to print back whole.
TEST_F(InterfaceScriptRun, ScriptInputThatCannotMeanAnythingIsAShortUsageError) {
  std::filesystem::create_directories(dir / "folder");
  const std::string longLine = "tap " + std::string(1 << 20, 'x') + "\n";
  const struct {
    const char* name;
    std::string steps;   // written to the script file; empty uses `file` instead
    std::string file;
    const char* says;
  } cases[] = {
      {"an endless wait", "wait inf\n", "", "steps.txt:1: wait needs a number of seconds"},
      {"a wait beyond any clock", "wait 1e308\n", "", "steps.txt:1: wait needs a number of seconds"},
      {"a wait of more than a day", "wait 86401\n", "", "steps.txt:1: wait needs a number of seconds"},
      {"a hex wait", "wait 0x10\n", "", "steps.txt:1: wait needs a number of seconds"},
      {"a folder", "", (dir / "folder").string(), "is not a file"},
      {"a device", "", "/dev/null", "is not a file"},
      {"an unknown step of escape bytes", "\x1b[2J\x1b]0;owned\x07 now\n", "", "unknown step \"\\x1b[2J\\x1b]0;owned\\x07\""},
      {"a huge key name", "key " + std::string(50000, 'K') + "\n", "", "(50000 bytes)"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = c.file.empty() ? dir / "steps.txt" : std::filesystem::path(c.file);
    if (c.file.empty()) std::ofstream(file) << c.steps;
    const ProgramRun r = RunScopeline("--headless --save-dir " + (dir / "save").string() + " --script " + file.string());
    EXPECT_EQ(r.exitCode, 2) << c.name << "\n" << r.out.substr(0, 400);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << "\n" << r.out.substr(0, 400);
    EXPECT_LT(r.out.size(), 400u) << c.name;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << c.name;
  }
}

TEST_F(InterfaceScriptRun, AFailedTapOfAHugeLabelQuotesOnlyItsStart) {
  const ProgramRun r = Script("tap " + std::string(1 << 20, 'x') + "\x1b[31m\n");
  EXPECT_EQ(r.exitCode, 4) << r.out.substr(0, 400);
  EXPECT_NE(r.out.find("cannot tap \"" + std::string(80, 'x') + "\"... (1048581 bytes)"), std::string::npos) << r.out.substr(0, 400);
  EXPECT_LT(r.out.size(), 2000u);
}

TEST_F(InterfaceScriptRun, FramesEndAScriptEarly) {
  const ProgramRun r = Script("wait 100\n", "--frames 30");
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

}  // namespace

namespace {

// In a window the same steps run and the pictures are written.
TEST_F(InterfaceScriptRun, InAWindowTheStepsRunAndTheShotsAreSaved) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const std::string shot = (dir / "weapons.png").string();
  const std::filesystem::path file = dir / "window.txt";
  // The app-open ad, then the calendar and the day's offer of a fresh save, come up first.
  std::ofstream(file) << "expect Play\nwait 1\ntap Close\ntap Close\ntap Close\ntap Play\ntap Campaign\ntap Desert\ntap Level-1\nexpect Clip size\nshot " << shot << "\n";
  const ProgramRun r = RunScopeline("--size 640x360 --save-dir " + (dir / "save").string() + " --script " + file.string());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(std::filesystem::exists(shot)) << r.out;
}

}  // namespace

namespace {

// A picture is judged by what the writer said, not by a file's time: a name that is a folder
// writes nothing, and the run says so instead of ending as if it had worked.
TEST_F(InterfaceScriptRun, APictureThatCannotBeWrittenFailsTheRun) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const std::filesystem::path folder = dir / "taken.png";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = dir / "shot.txt";
  std::ofstream(file) << "expect Play\nshot " << folder.string() << "\n";
  const std::string save = " --size 640x360 --save-dir " + (dir / "save").string();
  const ProgramRun step = RunScopeline("--script " + file.string() + save);
  EXPECT_EQ(step.exitCode, 4) << step.out;
  EXPECT_NE(step.out.find("shot.txt:2: could not write " + folder.string()), std::string::npos) << step.out;
  const ProgramRun flag = RunScopeline("--frames 2 --screenshot " + folder.string() + save);
  EXPECT_EQ(flag.exitCode, 1) << flag.out;
  EXPECT_NE(flag.out.find("no screenshot was written"), std::string::npos) << flag.out;
}

}  // namespace
