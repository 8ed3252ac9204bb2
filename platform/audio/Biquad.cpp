/*
 * Computes filter coefficients from a cutoff and a resonance, then filters one sample per Process
 * call. Tune leaves z1_ and z2_ alone, so it may be called between samples.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/PortableMath.h"

void Biquad::Tune(FilterKind kind, float cutoffHz, float q, float sampleRate) {
  kind_ = kind;
  if (kind == FilterKind::None) return;
  // At 44100 Hz the ceiling is 19845 Hz; w then stays below pi, so the sine and alpha are
  // positive.
  const float f = std::clamp(cutoffHz, 10.0f, sampleRate * 0.45f);
  const float w = 2.0f * std::numbers::pi_v<float> * f / sampleRate;
  const float cosw = Portable::Cos(w);
  const float alpha = Portable::Sin(w) / (2.0f * std::max(q, 0.1f));
  const float a0 = 1.0f + alpha;
  switch (kind) {
    case FilterKind::LowPass:
      b0_ = (1.0f - cosw) * 0.5f / a0;
      b1_ = (1.0f - cosw) / a0;
      b2_ = b0_;
      break;
    case FilterKind::HighPass:
      b0_ = (1.0f + cosw) * 0.5f / a0;
      b1_ = -(1.0f + cosw) / a0;
      b2_ = b0_;
      break;
    case FilterKind::BandPass:  // 0 dB at the centre, whatever the width
      b0_ = alpha / a0;
      b1_ = 0.0f;
      b2_ = -alpha / a0;
      break;
    case FilterKind::None:
      break;
  }
  a1_ = -2.0f * cosw / a0;
  a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
  if (kind_ == FilterKind::None) return x;
  const float y = b0_ * x + z1_;
  // Reads the old z2_, so it must run before the next line replaces it.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}
