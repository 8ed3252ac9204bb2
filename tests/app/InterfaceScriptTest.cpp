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
  // A fresh save starts with today's calendar on top of the menu, then the day's offer. Equip
  // shows an interstitial, and nothing goes on behind it until Escape closes it.
  const ProgramRun r = Script("expect Play\ntap Close\ntap Close\ntap Play\ntap Campaign\ntap Desert\ntap Level-1\ntap Equip\n"
                              "expect Ad\nwait 2.5\nkey Escape\nwait 6\n");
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
  // The calendar and the day's offer come up on a fresh save first.
  std::ofstream(file) << "expect Play\ntap Close\ntap Close\ntap Play\ntap Campaign\ntap Desert\ntap Level-1\nexpect Clip size\nshot " << shot << "\n";
  const ProgramRun r = RunScopeline("--size 640x360 --save-dir " + (dir / "save").string() + " --script " + file.string());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(std::filesystem::exists(shot)) << r.out;
}

}  // namespace
