// The ad service as the program starts it: there before the first scene of every start, the
// house network's flags checked like every other flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"

namespace {

class AdsProgram : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("scopeline-ads-" + std::to_string(::getpid()) + "-" +
                                                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  ProgramRun Run(const std::string& args) const { return RunScopeline(args + " --save-dir " + dir.string()); }
  std::filesystem::path dir;
};

TEST_F(AdsProgram, BadAdValuesAreUsageErrors) {
  for (const char* args : {"--ads maybe", "--ads", "--ad-fill 1.5", "--ad-fill -0.1", "--ad-fill lots",
                           "--ad-latency -1", "--ad-latency", "--ad-latency nan"}) {
    const ProgramRun r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << "\n" << r.out;
  }
}

// The development build (the dev preset) writes the service's debug lines, so they show that
// the service started and loaded its ads on every road into the game.
TEST_F(AdsProgram, TheServiceStartsBeforeTheFirstSceneOfEveryStart) {
  for (const char* start : {"", "--scene Range", "--level desert-1"}) {
    SCOPED_TRACE(start);
    const ProgramRun r = Run(std::string("--headless --frames 90 ") + start);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("Admob Initialization Success"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("AdmobInterstitial.HandleInterstitialLoaded event received"), std::string::npos) << r.out;
  }
}

TEST_F(AdsProgram, AdsOffFillAndLatencyShapeTheRun) {
  const ProgramRun off = Run("--headless --frames 90 --ads off");
  EXPECT_EQ(off.exitCode, 0) << off.out;
  EXPECT_EQ(off.out.find("Admob"), std::string::npos) << off.out;

  const ProgramRun empty = Run("--headless --frames 90 --ad-fill 0 --ad-latency 0");
  EXPECT_NE(empty.out.find("AdmobInterstitial.HandleInterstitialFailedToLoad event received with message: No fill."),
            std::string::npos) << empty.out;

  const ProgramRun slow = Run("--headless --frames 90 --ad-latency 5");
  EXPECT_EQ(slow.out.find("Admob Initialization Success"), std::string::npos) << "not within 1.5 s\n" << slow.out;

  const ProgramRun offline = Run("--headless --frames 90 --offline");
  EXPECT_NE(offline.out.find("with message: Network error: the device is offline."), std::string::npos) << offline.out;
}

}  // namespace
