#pragma once
// A second-order filter (the audio cookbook's low-pass, high-pass and band-pass) that the
// synthesiser sweeps while it runs: retuning keeps the filter's memory, so a sweep never clicks.
enum class FilterKind { None, LowPass, HighPass, BandPass };

class Biquad {
 public:
  // `q` sets the resonance: 0.707 is flat, higher rings at the cutoff. Cutoffs are kept
  // between 10 Hz and just under half the sample rate so the filter stays stable.
  void Tune(FilterKind kind, float cutoffHz, float q, float sampleRate);
  float Process(float x);
  void Reset() { z1_ = z2_ = 0.0f; }

 private:
  FilterKind kind_ = FilterKind::None;  // None passes the signal through
  float b0_ = 1.0f;                     // feed-forward coefficients
  float b1_ = 0.0f;
  float b2_ = 0.0f;
  float a1_ = 0.0f;                     // feedback coefficients, normalised by a0
  float a2_ = 0.0f;
  float z1_ = 0.0f;                     // state of the transposed direct form II
  float z2_ = 0.0f;
};
