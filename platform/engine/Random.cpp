/*
 * Draws every number from one process-wide state, so results depend on the seed and on the order
 * and number of calls. Both Range overloads and Value take their bits from Next, which advances
 * that state.
 */
#include "platform/engine/Random.h"

namespace {
// xoshiro256** seeded through splitmix64: fast, small, and the same on every platform, which
// std::uniform_*_distribution is not.
uint64_t g_state[4];

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seeds the state during static initialisation, so a run that never calls Seed still repeats.
struct Seeder {
  Seeder() { Random::Seed(0x5C0BE11E); }
} g_seeder;
}  // namespace

void Random::Seed(uint64_t seed) {
  for (auto& s : g_state) s = SplitMix(seed);
}

uint64_t Random::Next() {
  const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  const uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without a draw and leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the span can pass the int limit: -2000000000 to 2000000000 gives
  // 4000000000.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1 << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}
