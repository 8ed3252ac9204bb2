/*
 * Measures the filter's response by sending in one sine at a time and comparing its settled peak
 * with a range. Each table row gives the filter's settings, the probe frequency and the allowed
 * gain.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Biquad.h"

namespace {

// Steady-state amplitude of a unit sine through the filter.
float Gain(FilterKind kind, float cutoff, float q, float probeHz) {
  Biquad filter;
  // Gain makes a new filter per call, so no state from an earlier probe leaks into this one.
  filter.Tune(kind, cutoff, q, AudioClip::kSampleRate);
  float peak = 0.0f;
  for (int i = 0; i < 8000; ++i) {
    const float t = static_cast<float>(i) / AudioClip::kSampleRate;
    const float y = filter.Process(std::sin(2.0f * std::numbers::pi_v<float> * probeHz * t));
    // The first 4001 outputs are dropped because a filter starting from rest rings at first, and
    // that would be mistaken for gain. The input's amplitude is 1, so the peak is the gain itself.
    if (i > 4000) peak = std::max(peak, std::fabs(y));  // after the filter has settled
  }
  return peak;
}

struct FilterCase {
  const char* name;
  FilterKind kind;
  float cutoff;
  float q;
  float probeHz;
  float minGain;
  float maxGain;
};

class FilterResponse : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterResponse, PassesAndCutsWhereItShould) {
  const FilterCase& c = GetParam();
  const float g = Gain(c.kind, c.cutoff, c.q, c.probeHz);
  EXPECT_GE(g, c.minGain);
  EXPECT_LE(g, c.maxGain);
}

// Probes lie well away from the cutoff, where a pass gives about 1 and a cut about 0. The last two
// rows use impossible cutoffs, 90000 Hz and -50 Hz, and still expect a 1000 Hz tone to pass almost
// unchanged.
const FilterCase kFilterCases[] = {
    {"none_passes_all", FilterKind::None, 500.0f, 0.707f, 8000.0f, 0.99f, 1.01f},
    {"lowpass_keeps_bass", FilterKind::LowPass, 500.0f, 0.707f, 100.0f, 0.9f, 1.05f},
    {"lowpass_cuts_treble", FilterKind::LowPass, 500.0f, 0.707f, 8000.0f, 0.0f, 0.01f},
    {"highpass_keeps_treble", FilterKind::HighPass, 2000.0f, 0.707f, 10000.0f, 0.9f, 1.05f},
    {"highpass_cuts_bass", FilterKind::HighPass, 2000.0f, 0.707f, 100.0f, 0.0f, 0.01f},
    {"bandpass_centre_is_unity", FilterKind::BandPass, 1000.0f, 3.0f, 1000.0f, 0.95f, 1.05f},
    {"bandpass_cuts_below", FilterKind::BandPass, 1000.0f, 3.0f, 100.0f, 0.0f, 0.05f},
    {"bandpass_cuts_above", FilterKind::BandPass, 1000.0f, 3.0f, 10000.0f, 0.0f, 0.05f},
    {"cutoff_past_nyquist_stays_stable", FilterKind::LowPass, 90000.0f, 0.707f, 1000.0f, 0.9f, 1.05f},
    {"cutoff_below_zero_stays_stable", FilterKind::HighPass, -50.0f, 0.707f, 1000.0f, 0.9f, 1.05f},
};

INSTANTIATE_TEST_SUITE_P(Cookbook, FilterResponse, testing::ValuesIn(kFilterCases),
                         [](const testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

}  // namespace
