// What saving costs the frame loop: a frame that sets 100 keys and commits them to a real file,
// and opening a store of 1000 keys at start-up (with its integrity check), against the 16.7 ms
// budget of a frame at 60 per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SavedState.h"

namespace {

constexpr double kFrameBudgetMs = 16.7;

// A folder of its own under the temporary folder, removed afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "scopeline-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;  // empty when the folder could not be made
};

// The figure goes beside the budget in the benchmark's own table (and its JSON output).
void ReportAgainstBudget(benchmark::State& state, double totalSeconds, const char* counter) {
  const double msEach = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.counters[counter] = msEach;
  state.counters["budget_ms"] = kFrameBudgetMs;
  state.counters["budget_pct"] = 100.0 * msEach / kFrameBudgetMs;
}

void FrameSetting100KeysAndCommitting(benchmark::State& state) {
  Log::SetQuiet(true);
  const BenchFolder folder;
  const std::unique_ptr<SavedState> store = SavedState::Open(folder.path());
  if (!store) {
    state.SkipWithError("cannot open a store in the temporary folder");
    return;
  }
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("CarbineUpdatedZoom" + std::to_string(i));
  int32_t frame = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ++frame;
    for (const std::string& key : keys) store->SetInt(key, frame);
    if (!store->Commit()) state.SkipWithError("commit failed");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  ReportAgainstBudget(state, seconds, "ms_per_frame");
}
BENCHMARK(FrameSetting100KeysAndCommitting)->Unit(benchmark::kMillisecond);

void OpeningAStoreOf1000Keys(benchmark::State& state) {
  Log::SetQuiet(true);
  const BenchFolder folder;
  {
    const std::unique_ptr<SavedState> store = SavedState::Open(folder.path());
    if (!store) {
      state.SkipWithError("cannot open a store in the temporary folder");
      return;
    }
    for (int i = 0; i < 1000; ++i) store->SetInt("key" + std::to_string(i), i);
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<SavedState> store = SavedState::Open(folder.path());
    benchmark::DoNotOptimize(store.get());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  ReportAgainstBudget(state, seconds, "ms_per_open");
}
BENCHMARK(OpeningAStoreOf1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
