#pragma once
// Per-frame costs gathered over a run, for the `--bench` summary: game logic, physics and
// drawing in milliseconds at the median, the 95th percentile and the worst frame, the most
// NPCs alive at once, and the process's peak resident memory.
#include <array>
#include <cstdint>
#include <string>

class FrameFigures {
 public:
  static constexpr double kBudgetMs = 16.7;  // one frame at 60 frames per second

  void Add(double logicMs, double physicsMs, double drawMs, int liveNpcs);
  // The whole frame and what it asked the GPU for (zero headless).
  void AddFrame(double frameMs, int drawCalls, int triangles);
  // The CPU time the whole process spent since the last call, every thread counted (a software
  // renderer's too): unlike the wall clock, it hardly moves with the load of a shared machine.
  void AddCpuSinceLast();
  // " logic_ms=p50/p95/max physics_ms=... draw_ms=... frame_ms=... draw_calls=p50/max
  // triangles=p50/max cpu_ms=p50/p95/max budget_ms=16.7 npcs_max=N rss_mb=M"
  std::string Summary() const;
  static long PeakResidentMb();

  struct Spread {
    double p50, p95, max;
  };
  // One figure over any number of frames in a fixed amount of memory, so a run of a million
  // frames costs what a run of ten does: counts in buckets half a percent wide from 1 ns to
  // 100 s, which is finer than the three decimals the summary prints. The worst frame is kept
  // exactly.
  class Histogram {
   public:
    void Add(double ms);
    Spread spread() const;

   private:
    static constexpr double kLowestMs = 1e-6;   // the first bucket's lower edge; below it counts as 0
    static constexpr double kGrowth = 1.005;    // each bucket's upper edge over its lower
    static constexpr size_t kBuckets = 5080;    // up to kLowestMs * kGrowth^kBuckets, about 100 s
    double ValueAt(uint64_t rank) const;        // the rank-th smallest value, to a bucket's width
    std::array<uint64_t, kBuckets + 1> counts_{};  // [0] holds values below kLowestMs
    uint64_t total_ = 0;                        // values added
    double max_ = 0;                            // the largest value added
  };

 private:
  Histogram logic_;
  Histogram physics_;
  Histogram draw_;
  Histogram frame_;      // the whole frame
  Histogram drawCalls_;  // counts, not milliseconds
  Histogram triangles_;
  Histogram cpu_;        // the process's CPU time per frame
  double lastCpuSeconds_ = -1;
  int npcsMax_ = 0;  // most NPCs alive in one frame
};
