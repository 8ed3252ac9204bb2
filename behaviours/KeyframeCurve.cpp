/*
 * Sorts the keys once at construction, so that Evaluate can find the pair around a time by binary
 * search.
 */
#include "behaviours/KeyframeCurve.h"

#include <algorithm>

KeyframeCurve::KeyframeCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order, which decides the direction of a step.
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float KeyframeCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const CurveKey& key) { return t < key.time; });
  // The early returns above guarantee a key on each side.
  const CurveKey& b = *after;
  const CurveKey& a = *(after - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;  // two keys at one time: a step
  // Keys (0, 2) and (4, 10) at time 1 give 2 + 8 * 1 / 4 = 4.
  return a.value + (b.value - a.value) * (time - a.time) / span;
}
