// The whole loop played by the autoplay: missions one after another through the results'
// buttons, each line saying what the wallet received, and the saved state holding exactly that.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/RunProgram.h"

namespace {

// Plays three missions in a fresh save folder and holds three accounts of the same money against
// each other: the result lines, the closing wallet line and the stored values. The totals build up
// while the output is parsed. Prefs starts the program again to read the store, so it is called
// after the play run has ended. The number of wins then decides which desert levels must be open.
std::map<std::string, long> Prefs(const std::string& saveDir) {
  std::map<std::string, long> values;
  // Rows are split at white space into key, type and value; a row whose value is not a number ends
  // the reading and leaves the later keys out.
  std::istringstream rows(RunScopeline("--save-dir " + saveDir + " prefs list").out);
  std::string key, type;
  long value = 0;
  while (rows >> key >> type >> value) values[key] = value;
  return values;
}

TEST(AutoplayLoop, ThreeMissionsPayExactlyWhatTheirLinesSayAndOpenTheNextLevels) {
  const auto dir = std::filesystem::temp_directory_path() / ("scopeline-loop-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const ProgramRun r = RunScopeline("--headless --autoplay --missions 3 --seed 1 --quiet --save-dir " + dir.string());
  ASSERT_EQ(r.exitCode, 0) << r.out;

  // Must match a whole line, so all other output is passed over. Groups 2 to 5 hold the two
  // rewards and the two payments.
  const std::regex line(R"(result: (won|lost) kills=\d+/\d+ .* reward=(\d+) headreward=(\d+) coins=\+(\d+) diamonds=\+(\d+)( .*)?)");
  long coins = 0, diamonds = 0;
  int won = 0, lost = 0, results = 0;
  std::istringstream lines(r.out);
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    if (!std::regex_match(text, m, line)) continue;
    ++results;
    const bool win = m[1] == "won";
    won += win;
    lost += !win;
    const long paidCoins = std::stol(m[4]), paidDiamonds = std::stol(m[5]);
    if (win) {
      // For example, reward=300 and headreward=50 must come with coins=+350.
      EXPECT_EQ(paidCoins, std::stol(m[2]) + std::stol(m[3])) << text;
      EXPECT_EQ(paidDiamonds, 500) << text;
    } else {
      // The pattern admits no minus sign, so a sum of 0 means both payments are 0.
      EXPECT_EQ(paidCoins + paidDiamonds, 0) << "a loss pays nothing: " << text;
    }
    coins += paidCoins;
    diamonds += paidDiamonds;
  }
  EXPECT_EQ(results, 3) << r.out;
  const std::string wallet = "wallet: coins=" + std::to_string(coins) + " diamonds=" + std::to_string(diamonds) +
                             " won=" + std::to_string(won) + " lost=" + std::to_string(lost);
  // The newline closes the match: without it, lost=1 would also be found in lost=12.
  EXPECT_NE(r.out.find(wallet + "\n"), std::string::npos) << r.out;

  const std::map<std::string, long> saved = Prefs(dir.string());
  // A currency that was never paid may have no row at all, which counts as 0.
  EXPECT_EQ(saved.count("Coins") ? saved.at("Coins") : 0, coins);
  EXPECT_EQ(saved.count("Diamonds") ? saved.at("Diamonds") : 0, diamonds);
  // A loss is played again, so the wins are the first desert levels in order.
  EXPECT_GE(won, 1) << r.out;
  const std::string levels = RunScopeline("--save-dir " + dir.string() + " levels").out;
  // With two wins, desert-1 and desert-2 must read yes, yes and desert-3 yes, no: each win opens
  // one level more.
  for (int n = 1; n <= won + 1; ++n) {
    // The newline and the tab pin the name to a whole first column, so desert-1 does not match
    // desert-10. The newline is why the row's text starts at at + 1.
    const std::string row = "\ndesert-" + std::to_string(n) + "\t";
    const size_t at = levels.find(row);
    ASSERT_NE(at, std::string::npos) << levels;
    const std::string text = levels.substr(at + 1, levels.find('\n', at + 1) - at - 1);
    EXPECT_NE(text.find(n <= won ? "\tyes\tyes" : "\tyes\tno"), std::string::npos)
        << (n <= won ? "won and open: " : "open, not yet won: ") << text;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
