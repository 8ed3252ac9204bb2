/*
 * Sorts per-frame costs into fixed-size logarithmic histograms and prints their percentiles as one
 * line of text. The Add calls feed the histograms independently, and Summary reads them without
 * resetting anything, so a later summary still includes earlier frames.
 */
#include "autoplay/FrameFigures.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/PortableMath.h"

void FrameFigures::Histogram::Add(double ms) {
  max_ = total_ == 0 ? ms : std::max(max_, ms);
  ++total_;
  size_t bucket = 0;
  // Truncating the logarithm gives the bucket: 16.7 ms is about 3334.49 growth steps above
  // kLowestMs, so it lands in bucket 3335.
  if (ms >= kLowestMs) bucket = 1 + static_cast<size_t>(Portable::Log(ms / kLowestMs) / Portable::Log(kGrowth));
  // Anything beyond the top edge is counted in the last bucket, which keeps the index inside the
  // array.
  ++counts_[std::min(bucket, kBuckets)];
}

// The middle of the bucket holding that rank, never more than the largest value seen.
double FrameFigures::Histogram::ValueAt(uint64_t rank) const {
  uint64_t seen = 0;
  for (size_t bucket = 0; bucket <= kBuckets; ++bucket) {
    seen += counts_[bucket];
    // Ranks start at 0, so the bucket is found once more than `rank` values have been seen.
    if (seen <= rank) continue;
    if (bucket == 0) return 0;
    const double middle = kLowestMs * Portable::Pow(kGrowth, static_cast<double>(bucket) - 0.5);
    return std::min(middle, max_);
  }
  return max_;
}

FrameFigures::Spread FrameFigures::Histogram::spread() const {
  // With no values, the unsigned `total_ - 1` below would wrap around.
  if (total_ == 0) return {0, 0, 0};
  // The rank is rounded down: of 10 values, 0.95 * 9 = 8.55 picks rank 8, the second largest.
  auto at = [this](double q) { return ValueAt(static_cast<uint64_t>(q * static_cast<double>(total_ - 1))); };
  return {at(0.50), at(0.95), max_};
}

void FrameFigures::Add(double logicMs, double physicsMs, double drawMs, int liveNpcs) {
  logic_.Add(logicMs);
  physics_.Add(physicsMs);
  draw_.Add(drawMs);
  npcsMax_ = std::max(npcsMax_, liveNpcs);
}

void FrameFigures::AddFrame(double frameMs, int drawCalls, int triangles) {
  frame_.Add(frameMs);
  drawCalls_.Add(drawCalls);
  triangles_.Add(triangles);
}

void FrameFigures::AddCpuSinceLast() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  // The first call just sets the baseline, as lastCpuSeconds_ starts negative.
  if (lastCpuSeconds_ >= 0) cpu_.Add((seconds - lastCpuSeconds_) * 1e3);
  lastCpuSeconds_ = seconds;
}

long FrameFigures::PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;  // Linux reports kilobytes
}

std::string FrameFigures::Summary() const {
  char text[560];
  const Spread l = logic_.spread(), p = physics_.spread(), d = draw_.spread(), f = frame_.spread();
  const Spread calls = drawCalls_.spread(), tris = triangles_.spread(), cpu = cpu_.spread();
  std::snprintf(text, sizeof text,
                " logic_ms=%.3f/%.3f/%.3f physics_ms=%.3f/%.3f/%.3f draw_ms=%.3f/%.3f/%.3f frame_ms=%.3f/%.3f/%.3f"
                " draw_calls=%.0f/%.0f triangles=%.0f/%.0f cpu_ms=%.3f/%.3f/%.3f budget_ms=%.1f npcs_max=%d rss_mb=%ld",
                l.p50, l.p95, l.max, p.p50, p.p95, p.max, d.p50, d.p95, d.max, f.p50, f.p95, f.max, calls.p50, calls.max,
                tris.p50, tris.max, cpu.p50, cpu.p95, cpu.max, kBudgetMs, npcsMax_, PeakResidentMb());
  return text;
}
