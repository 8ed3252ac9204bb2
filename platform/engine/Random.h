#pragma once
// One random number generator for the whole game, so a seed (`--seed`) replays a run exactly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/engine/PortableMath.h"

class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);          // min when max <= min
  static float Range(float minInclusive, float maxInclusive);    // both ends can come out
  static float Value();                                          // uniform in [0, 1]
  static uint64_t Next();                                        // raw 64 bits
};

// Two independent draws from the normal distribution of mean 0 and standard deviation 1, made
// from `generator`'s whole numbers by the polar method. std::normal_distribution differs from
// one standard library to the next: libstdc++ hands out the second value of the pair it makes
// first and libc++ the first, so the same seed aimed a shot off to the side on the desktop and
// off upwards in the browser. This keeps libstdc++'s order and arithmetic.
template <class Generator>
std::pair<float, float> NormalPair(Generator& generator) {
  constexpr float kSpan = static_cast<float>(Generator::max() - Generator::min()) + 1.0f;
  constexpr float kBelowOne = 1.0f - 0x1p-24f;  // the largest float under 1
  const auto spread = [&] {  // uniform in [-1, 1)
    return 2.0f * std::min(static_cast<float>(generator() - Generator::min()) / kSpan, kBelowOne) - 1.0f;
  };
  float x = 0.0f, y = 0.0f, square = 0.0f;
  do {
    x = spread();
    y = spread();
    square = x * x + y * y;
  } while (square > 1.0f || square == 0.0f);
  const float scale = std::sqrt(-2.0f * Portable::Log(square) / square);
  return {y * scale, x * scale};
}
