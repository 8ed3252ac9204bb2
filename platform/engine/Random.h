#pragma once
// One random number generator for the whole game, so a seed (`--seed`) replays a run exactly.
#include <cstdint>

class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);          // min when max <= min
  static float Range(float minInclusive, float maxInclusive);    // both ends can come out
  static float Value();                                          // uniform in [0, 1]
  static uint64_t Next();                                        // raw 64 bits
};
