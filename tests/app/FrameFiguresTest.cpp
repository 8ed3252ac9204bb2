// The `--bench` figures: a fixed-size histogram per figure must report the same median, 95th
// percentile and worst frame as sorting every sample would, to the three decimals printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "autoplay/FrameFigures.h"

namespace {

TEST(FrameFigures, HistogramAgreesWithTheSortedSamples) {
  const struct {
    const char* name;
    double low, high;  // milliseconds, drawn evenly on a log scale
  } cases[] = {{"logic", 0.02, 2.0}, {"physics", 0.1, 30.0}, {"a slow machine", 5.0, 900.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> exponent(std::log(c.low), std::log(c.high));
    FrameFigures::Histogram histogram;
    std::vector<double> samples;
    for (int i = 0; i < 200000; ++i) {
      samples.push_back(std::exp(exponent(random)));
      histogram.Add(samples.back());
    }
    std::sort(samples.begin(), samples.end());
    const FrameFigures::Spread spread = histogram.spread();
    const auto exact = [&](double q) { return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1))]; };
    EXPECT_NEAR(spread.p50, exact(0.50), exact(0.50) * 0.005);
    EXPECT_NEAR(spread.p95, exact(0.95), exact(0.95) * 0.005);
    EXPECT_EQ(spread.max, samples.back());
  }
}

TEST(FrameFigures, ZeroAndEmptyReadZero) {
  FrameFigures::Histogram none;
  EXPECT_EQ(none.spread().p50, 0);
  FrameFigures::Histogram nothingDrawn;  // a headless run draws nothing
  for (int i = 0; i < 100; ++i) nothingDrawn.Add(0);
  EXPECT_EQ(nothingDrawn.spread().p95, 0);
  EXPECT_EQ(nothingDrawn.spread().max, 0);
}

}  // namespace
