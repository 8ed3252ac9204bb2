// The loop autoplay killed with SIGKILL at random moments, many times over on one save folder:
// after every kill the store must open with its integrity whole and nothing moved aside, no
// balance may be negative, and every level the store calls won must have been paid in full
// (its coins and 500 diamonds, the next level open). About half the kills are aimed at the
// results screen, where a win is being paid. The run lasts SCOPELINE_KILL_SECONDS (15 by
// default) and prints how many kills landed where.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "mission/WinGameStats.h"
#include "platform/engine/Engine.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One run of the game whose output is read line by line as it comes.
class GameProcess {
 public:
  explicit GameProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fds[0];
  }
  ~GameProcess() {
    Kill();
    if (out_ >= 0) close(out_);
  }

  bool started() const { return pid_ > 0; }
  // The next whole line, waiting at most `wait`; false on timeout or when the output ended.
  bool NextLine(std::string& line, Clock::duration wait) {
    const auto until = Clock::now() + wait;
    for (;;) {
      if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return true;
      }
      const double left = Seconds(until - Clock::now());
      if (left <= 0 || ended_) return false;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
      char chunk[4096];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) ended_ = true;
      else buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // Everything printed up to the kill, including what the pipe still held.
  std::string Drain() {
    std::string all, line;
    while (NextLine(line, std::chrono::milliseconds(200))) all += line + "\n";
    return all + buffer_;
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool ended_ = false;
};

struct StoreCheck {
  bool whole = false;  // every check below held
  int wins = 0;
  int32_t coins = 0;
  std::string problem;
};

// What a player would lose: a store that will not open cleanly, a debt, a win without its pay.
StoreCheck CheckStore(const fs::path& folder, const RecordFiles& data) {
  StoreCheck out;
  const std::string file = (folder / SavedState::kFileName).string();
  if (!fs::exists(file)) {
    out.whole = true;  // killed before the first commit
    return out;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    const bool ok = check && sqlite3_step(check) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) out.problem = "the store fails its integrity check";
  } else {
    out.problem = std::string("the store does not open: ") + sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  if (!out.problem.empty()) return out;

  std::string error;
  const std::unique_ptr<SavedState> store = SavedState::Open(folder.string(), &error);
  if (!store) return {false, 0, 0, "the game cannot open the store: " + error};
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find("damaged") != std::string::npos) return {false, 0, 0, "the store was moved aside"};
  SavedState::SetCurrent(store.get());
  const ProgressCatalog catalog(data);
  int64_t owedCoins = 0;
  for (const LevelDataFile* level : catalog.levels()) {
    if (!level->HasAlreadyPlayed()) continue;
    ++out.wins;
    owedCoins += level->levelEndReward;
    if (level->nextLevel && !level->nextLevel->IsUnlocked()) out.problem = level->id + " is won but its next level is shut";
  }
  const int32_t coins = out.coins = store->GetInt("Coins");
  const int32_t diamonds = store->GetInt("Diamonds");
  SavedState::SetCurrent(nullptr);
  // Nothing the autoplay does spends, so the balances hold at least every win's pay.
  if (coins < 0 || diamonds < 0) out.problem = "a balance is negative";
  if (coins < owedCoins) out.problem = std::to_string(out.wins) + " levels won but only " + std::to_string(coins) + " of their " + std::to_string(owedCoins) + " coins paid";
  if (diamonds < int64_t{WinGameStats::kWinDiamonds} * out.wins)
    out.problem = std::to_string(out.wins) + " levels won but only " + std::to_string(diamonds) + " diamonds paid";
  out.whole = out.problem.empty();
  return out;
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

TEST(KillNine, TheLoopAutoplayKilledAtRandomLosesNoPaymentAndNoStore) {
  const char* budgetText = std::getenv("SCOPELINE_KILL_SECONDS");
  const double budget = budgetText ? std::atof(budgetText) : 15.0;
  const fs::path folder = fs::temp_directory_path() / ("scopeline-kill-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  RecordFiles data;
  data.LoadFolder(Paths::Data());
  std::mt19937 random(static_cast<unsigned>(::getpid()));
  double resultsGap = 0;  // wall seconds from a level's end to its result line, learnt from a whole win
  const double hardCap = 4 * budget;

  int kills = 0, aimed = 0, insideResults = 0, lastWins = 0;
  int32_t lastCoins = 0;
  double aimScale = 1.0;  // corrects the aim from where the last aimed kills landed
  const auto started = Clock::now();
  // Past the budget it goes on, with aimed rounds only, until one kill has landed while a win
  // was being paid (a loaded machine or a sanitizer build plays slowly), but never past four
  // times the budget.
  const auto goOn = [&] {
    const double elapsed = Seconds(Clock::now() - started);
    return elapsed < budget || (insideResults == 0 && elapsed < hardCap);
  };
  for (int round = 0; goOn(); ++round) {
    // Even rounds are killed at a random moment; odd ones between a level's end and its result
    // line, mostly where the results screen pays (the later part of that stretch). Those start
    // at the first level, which the autoplay wins, then loop on like the others.
    const bool aim = round % 2 == 1 || Seconds(Clock::now() - started) >= budget;
    std::vector<std::string> args = {SCOPELINE_BINARY, "--headless", "--autoplay", "--missions", "100", "--no-bullet-camera",
                                     "--seed", std::to_string(round), "--save-dir", folder.string()};
    if (aim) args.insert(args.end(), {"--level", "desert-1"});
    GameProcess game(args);
    ASSERT_TRUE(game.started());
    const auto roundEnds = aim ? started + std::chrono::milliseconds(static_cast<int>(hardCap * 1000))
                               : Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<>(50, 1500)(random));
    std::string line, seen;
    Clock::time_point levelEnded{};
    // The run's speed in game seconds per wall second, from the game times its lines carry.
    Clock::time_point firstStamp{};
    double firstGameTime = -1, speed = 0;
    bool killed = false;
    while (!killed && Clock::now() < roundEnds) {
      if (!game.NextLine(line, std::chrono::milliseconds(20))) {
        if (Has(seen, "wallet: ")) break;  // the run ended by itself
        continue;
      }
      seen += line + "\n";
      ASSERT_FALSE(Has(line, "in use by another copy")) << "a killed run left its folder locked";
      if (const size_t at = line.find(" t="); at != std::string::npos && Has(line, "autoplay: ")) {
        const double gameTime = std::atof(line.c_str() + at + 3);
        if (firstGameTime < 0) {
          firstGameTime = gameTime;
          firstStamp = Clock::now();
        } else if (Seconds(Clock::now() - firstStamp) > 0.2) {
          speed = (gameTime - firstGameTime) / Seconds(Clock::now() - firstStamp);
        }
      }
      if (Has(line, "Level complete")) levelEnded = Clock::now();
      if (Has(line, "result: won") && levelEnded != Clock::time_point{}) resultsGap = Seconds(Clock::now() - levelEnded);
      if (!aim || !Has(line, "Level complete") || (resultsGap == 0 && speed <= 0)) continue;
      // The results open after the 4 game seconds of the win message, some 55% of the way from
      // the level's end to its result line, and pay at once; the rest is the count-up. Until a
      // whole win has shown that stretch, the run's speed says roughly where it falls.
      const double delay = aimScale * (resultsGap > 0 ? std::uniform_real_distribution<>(0.6, 0.95)(random) * resultsGap
                                                      : std::uniform_real_distribution<>(4.3, 6.5)(random) / speed);
      while (Clock::now() - levelEnded < std::chrono::duration<double>(delay)) {
        if (game.NextLine(line, std::chrono::milliseconds(1))) seen += line + "\n";
      }
      game.Kill();
      killed = true;
    }
    if (!killed) game.Kill();
    ++kills;
    const std::string printed = seen + game.Drain();
    const StoreCheck check = CheckStore(folder, data);
    ASSERT_TRUE(check.whole) << "after kill " << kills << ": " << check.problem << "\n" << printed.substr(printed.size() > 3000 ? printed.size() - 3000 : 0);
    if (aim && killed) {
      ++aimed;
      // Killed on the results screen: the win is paid (the coins went up), its result line
      // never printed.
      const size_t result = printed.rfind("result: ");
      const bool unprinted = result == std::string::npos || result < printed.rfind("Level complete");
      const bool paid = check.coins > lastCoins;
      if (unprinted && paid) ++insideResults;
      // Too early (nothing paid yet) aims later next time; too late (the line printed) earlier.
      if (!paid) aimScale *= 1.15;
      if (!unprinted) aimScale *= 0.9;
    }
    lastWins = check.wins;
    lastCoins = check.coins;
  }
  std::cout << "kills=" << kills << " aimed=" << aimed << " on_results=" << insideResults << " levels_won=" << lastWins
            << " seconds=" << Seconds(Clock::now() - started) << "\n";
  EXPECT_GT(insideResults, 0) << "no kill landed on a results screen";
  fs::remove_all(folder);
}

}  // namespace
