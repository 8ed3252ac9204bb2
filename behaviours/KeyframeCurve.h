#pragma once
// A value over time drawn by a designer as a few keys: straight lines between them, flat
// before the first and after the last. A light's intensity cycle is one.
#include <vector>

struct CurveKey {
  float time = 0.0f;   // where the key sits on the curve's time axis
  float value = 0.0f;  // what the curve reads there
};

class KeyframeCurve {
 public:
  KeyframeCurve() = default;
  KeyframeCurve(std::vector<CurveKey> keys);  // NOLINT: a list of keys reads as the curve

  float Evaluate(float time) const;  // 0 for a curve without keys
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};
