// Missions played back to back for as long as SCOPELINE_SOAK_SECONDS says (60 by default),
// each a fresh level and seed. Run under the sanitizers, a leak or any sanitizer report ends
// the program with an error, and the game must write no error line of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "support/RunProgram.h"

namespace {

double SoakSeconds() {
  const char* text = std::getenv("SCOPELINE_SOAK_SECONDS");
  return text ? std::atof(text) : 60.0;
}

TEST(Soak, MissionsBackToBackLeaveNoLeakNoReportAndNoErrorLine) {
  const auto dir = std::filesystem::temp_directory_path() / ("scopeline-soak-" + std::to_string(::getpid()));
  const char* levels[] = {"desert-1", "zombie-1", "snow-1", "industry-1", "oldarea-1", "town-1", "island-1", "city-1"};
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(SoakSeconds());
  int missions = 0;
  for (uint64_t seed = 1; std::chrono::steady_clock::now() < until; ++seed) {
    const std::string level = levels[seed % std::size(levels)];
    const ProgramRun r = RunScopeline("--headless --autoplay --max-game-seconds 900 --level " + level + " --seed " +
                                      std::to_string(seed) + " --save-dir " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << level << " seed " << seed << ":\n" << r.out;
    ASSERT_EQ(r.out.find("error:"), std::string::npos) << level << " seed " << seed << ":\n" << r.out;
    ASSERT_EQ(r.out.find("Sanitizer"), std::string::npos) << level << " seed " << seed << ":\n" << r.out;
    ++missions;
  }
  std::filesystem::remove_all(dir);
  EXPECT_GT(missions, 0);
}

}  // namespace
