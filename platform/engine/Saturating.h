#pragma once
// The one addition for balances, stocks and counters: it stops at the largest (and smallest)
// value a 32-bit number holds, so a rich player who earns more stays rich instead of wrapping
// round to a debt, and a full stock stays full.
#include <algorithm>
#include <cstdint>
#include <limits>

constexpr int32_t SaturatingAdd(const int32_t value, const int64_t amount) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  // An amount beyond twice the range lands at an end whatever the value; clamping it first
  // keeps the sum itself from overflowing.
  constexpr int64_t kSpan = int64_t{1} << 33;
  const int64_t step = std::clamp<int64_t>(amount, -kSpan, kSpan);
  return static_cast<int32_t>(std::clamp<int64_t>(value + step, kLow, kHigh));
}
