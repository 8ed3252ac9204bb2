/*
 * Keeps every frame's costs in lists that grow with the run and works out the spreads only when
 * Summary is called. Add and AddFrame fill separate lists, so a frame appears in all the figures
 * only if both are called for it.
 */
#include "app/FrameFigures.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

void FrameFigures::Add(double logicMs, double physicsMs, double drawMs, int liveNpcs) {
  logic_.push_back(logicMs);
  physics_.push_back(physicsMs);
  draw_.push_back(drawMs);
  npcsMax_ = std::max(npcsMax_, liveNpcs);
}

void FrameFigures::AddFrame(double frameMs, int drawCalls, int triangles) {
  frame_.push_back(frameMs);
  drawCalls_.push_back(drawCalls);
  triangles_.push_back(triangles);
}

FrameFigures::Spread FrameFigures::SpreadOf(std::vector<double> values) {
  // Without values there is nothing to index, and size() - 1 would wrap round.
  if (values.empty()) return {0, 0, 0};
  std::sort(values.begin(), values.end());
  // The position is cut down to a whole index, with no blending between neighbours: of 100 sorted
  // values, q = 0.95 gives 94.05 and picks index 94.
  auto at = [&values](double q) { return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))]; };
  return {at(0.50), at(0.95), values.back()};
}

long FrameFigures::PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // Linux reports kilobytes
}

std::string FrameFigures::Summary() const {
  char text[480];
  const Spread l = SpreadOf(logic_), p = SpreadOf(physics_), d = SpreadOf(draw_), f = SpreadOf(frame_);
  const Spread calls = SpreadOf(drawCalls_), tris = SpreadOf(triangles_);
  std::snprintf(text, sizeof text,
                " logic_ms=%.3f/%.3f/%.3f physics_ms=%.3f/%.3f/%.3f draw_ms=%.3f/%.3f/%.3f frame_ms=%.3f/%.3f/%.3f"
                " draw_calls=%.0f/%.0f triangles=%.0f/%.0f budget_ms=%.1f npcs_max=%d rss_mb=%ld",
                l.p50, l.p95, l.max, p.p50, p.p95, p.max, d.p50, d.p95, d.max, f.p50, f.p95, f.max, calls.p50, calls.max,
                tris.p50, tris.max, kBudgetMs, npcsMax_, PeakResidentMb());
  return text;
}
