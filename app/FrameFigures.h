#pragma once
// Per-frame costs gathered over a run, for the `--bench` summary: game logic, physics and
// drawing in milliseconds at the median, the 95th percentile and the worst frame, the most
// NPCs alive at once, and the process's peak resident memory.
#include <string>
#include <vector>

class FrameFigures {
 public:
  static constexpr double kBudgetMs = 16.7;  // one frame at 60 frames per second

  void Add(double logicMs, double physicsMs, double drawMs, int liveNpcs);
  // The whole frame and what it asked the GPU for (zero headless).
  void AddFrame(double frameMs, int drawCalls, int triangles);
  // " logic_ms=p50/p95/max physics_ms=... draw_ms=... frame_ms=... draw_calls=p50/max
  // triangles=p50/max budget_ms=16.7 npcs_max=N rss_mb=M"
  std::string Summary() const;
  static long PeakResidentMb();

 private:
  struct Spread {
    double p50, p95, max;
  };
  static Spread SpreadOf(std::vector<double> values);

  std::vector<double> logic_;    // per frame
  std::vector<double> physics_;  // per frame
  std::vector<double> draw_;     // per frame
  std::vector<double> frame_;    // per frame, the whole of it
  std::vector<double> drawCalls_, triangles_;  // per frame
  int npcsMax_ = 0;              // most NPCs alive in one frame
};
