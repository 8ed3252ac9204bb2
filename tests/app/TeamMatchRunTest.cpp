// A whole team match played by the autoplay through the real program: it ends within the
// default game-time limit with one result in the log that agrees with the result line.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

#include "support/RunProgram.h"

namespace {

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(TeamMatchRun, AutoplayPlaysTheMatchToOneResultThatTheResultLineRepeats) {
  const auto dir = std::filesystem::temp_directory_path() / ("scopeline-teammatch-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const ProgramRun r = RunScopeline("--headless --autoplay --level teammatch --seed 1 --save-dir " + dir.string());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::regex line(R"(result: (won|lost) teamA=(\d+) teamB=(\d+) target=(\d+) deaths=(\d+) frames=\d+ game_s=[\d.]+ wall_s=[\d.]+ speed=[\d.]+)");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, line)) << r.out;
  const bool won = m[1] == "won";
  const int teamA = std::stoi(m[2]), teamB = std::stoi(m[3]), target = std::stoi(m[4]);
  EXPECT_EQ(target, 20);
  EXPECT_GE(won ? teamB : teamA, target) << "the losing side's count is at or past its target";
  EXPECT_EQ(Count(r.out, "Team A wins") + Count(r.out, "Team B wins"), 1) << r.out;
  EXPECT_EQ(Count(r.out, won ? "Team A wins" : "Team B wins"), 1) << r.out;
}

}  // namespace
