// Every campaign and zombie level of the shipped data, played to its end by the autoplay at the
// average skill (a person's eyes and hands, as the levels are tuned for),
// headless, several at a time. One test so the report names every level that did not end.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "support/RunProgram.h"

namespace {

std::vector<std::string> CampaignAndZombieLevels(const std::string& saveDir) {
  const ProgramRun table = RunScopeline("levels --save-dir " + saveDir);
  std::vector<std::string> ids;
  std::istringstream lines(table.out);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string id, environment, mode;
    std::getline(fields, id, '\t');
    std::getline(fields, environment, '\t');
    std::getline(fields, mode, '\t');
    if (mode == "Campaign" || mode == "CampaignZombie") ids.push_back(id);
  }
  return ids;
}

TEST(AllLevels, EveryCampaignAndZombieLevelPlaysToItsEnd) {
  const auto root = std::filesystem::temp_directory_path() / ("scopeline-levels-" + std::to_string(::getpid()));
  const std::vector<std::string> ids = CampaignAndZombieLevels(root.string());
  ASSERT_GT(ids.size(), 13u) << "a campaign in every environment, and the zombie chain";

  std::atomic<size_t> next{0};
  std::mutex lock;
  std::vector<std::string> unfinished;
  auto worker = [&] {
    for (size_t i = next++; i < ids.size(); i = next++) {
      const std::string dir = (root / ids[i]).string();
      const ProgramRun r = RunScopeline("--headless --autoplay --quiet --skill average --seed 1 --max-game-seconds 900 --level " + ids[i] +
                                        " --save-dir " + dir);
      const std::string summary = SummaryLine(r.out);
      if (r.exitCode == 0 && summary.rfind("result: ", 0) == 0) continue;
      const std::lock_guard<std::mutex> guard(lock);
      unfinished.push_back(ids[i] + " (exit " + std::to_string(r.exitCode) + "): " + r.out.substr(r.out.size() > 400 ? r.out.size() - 400 : 0));
    }
  };
  std::vector<std::thread> pool;
  for (unsigned n = 0; n < std::max(2u, std::thread::hardware_concurrency()); ++n) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  std::filesystem::remove_all(root);
  std::string report;
  for (const auto& u : unfinished) report += u + "\n";
  EXPECT_TRUE(unfinished.empty()) << unfinished.size() << " of " << ids.size() << " levels did not end:\n" << report;
}

}  // namespace
