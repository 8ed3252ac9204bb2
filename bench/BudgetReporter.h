#pragma once
// Prints every benchmark's time per iteration in milliseconds next to the frame budget of a
// 60 Hz frame, so a reader sees at once how much of a frame each piece costs.
#include <benchmark/benchmark.h>

#include <cstdio>

constexpr double kFrameBudgetMs = 16.7;

class BudgetReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A benchmark timed several times over is shown by its median.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((run.run_type != Run::RT_Iteration && !median) || run.iterations == 0) continue;
      const double ms = run.GetAdjustedRealTime() * ToMilliseconds(run.time_unit);
      std::printf("  %-48s %9.4f ms  (%5.1f%% of the %.1f ms frame budget)\n", run.benchmark_name().c_str(), ms,
                  100.0 * ms / kFrameBudgetMs, kFrameBudgetMs);
    }
  }

 private:
  static double ToMilliseconds(benchmark::TimeUnit unit) {
    switch (unit) {
      case benchmark::kNanosecond: return 1e-6;
      case benchmark::kMicrosecond: return 1e-3;
      case benchmark::kMillisecond: return 1.0;
      case benchmark::kSecond: return 1e3;
    }
    return 1.0;
  }
};

// A main() for benchmark programs that reports against the budget.
#define SCOPELINE_BENCHMARK_MAIN()                          \
  int main(int argc, char** argv) {                         \
    benchmark::Initialize(&argc, argv);                     \
    BudgetReporter reporter;                                \
    benchmark::RunSpecifiedBenchmarks(&reporter);           \
    benchmark::Shutdown();                                  \
    return 0;                                               \
  }
