// `--clock` sets the device's clock for the run; anything but a real local date and time is a
// usage error, one line and exit 2, like every other bad flag.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/RunProgram.h"

namespace {
TEST(ClockFlag, ARealLocalTimeRunsAndAnythingElseIsAUsageError) {
  const auto dir = std::filesystem::temp_directory_path() / ("scopeline-clock-" + std::to_string(::getpid()));
  const std::string save = " --save-dir " + dir.string();
  EXPECT_EQ(RunScopeline("--clock 2026-12-24T09:30 --headless --scene Empty --frames 1" + save).exitCode, 0);
  for (const char* value : {"", "tomorrow", "2026-02-30T10:00", "2026-12-24T25:00", "2026-12-24 09:30", "2262-04-12T00:00", "9999-01-01T00:00"}) {
    const ProgramRun r = RunScopeline(std::string("--headless --scene Empty --frames 1 --clock ") + "'" + value + "'" + save);
    EXPECT_EQ(r.exitCode, 2) << value << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << value << "\n" << r.out;
  }
  std::filesystem::remove_all(dir);
}
}  // namespace
