/*
 * Turns a terrain recipe into heights, either at a point or as a baked grid. Evaluate applies the
 * recipe in a fixed order: waves, hills, flats, then rim. Bake and Sample both read it at grid
 * corners, and the two HeightAt functions share Interpolate, differing only in where the corner
 * heights come from.
 */
#include "content/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/PortableMath.h"

namespace {
// Eases from 0 to 1 between the edges: with edges 10 and 15, x = 12.5 gives t = 0.5 and returns
// 0.5. The minimum width keeps equal edges from dividing by zero.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / std::max(edge1 - edge0, 1e-3f), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

// Worked out once per bake instead of once per sample. Entry k belongs to wave k, so the two lists
// must keep the same order.
std::vector<TerrainShape::WaveTurn> TerrainShape::WaveTurns() const {
  std::vector<WaveTurn> turns;
  turns.reserve(waves.size());
  for (const Wave& w : waves) {
    const float a = glm::radians(w.angle);
    turns.push_back({Portable::Cos(a), Portable::Sin(a), glm::radians(w.phase)});
  }
  return turns;
}

float TerrainShape::Evaluate(float x, float z) const { return Evaluate(WaveTurns(), x, z); }

float TerrainShape::Evaluate(const std::vector<WaveTurn>& turns, float x, float z) const {
  float h = base;
  for (size_t k = 0; k < waves.size(); ++k) {
    const Wave& w = waves[k];
    // Distance along the wave's direction: at angle 0 only x counts, at 90 degrees only z.
    const float along = x * turns[k].cosine + z * turns[k].sine;
    h += w.amplitude * Portable::Sin(along * glm::two_pi<float>() / std::max(w.wavelength, 0.1f) + turns[k].phase);
  }
  for (const Hill& hill : hills) {
    const float d = glm::length(glm::vec2(x, z) - hill.centre) / std::max(hill.radius, 0.1f);
    h += hill.height * Portable::Exp(-d * d);
  }
  for (const Flat& flat : flats) {
    const float d = glm::length(glm::vec2(x, z) - flat.centre);
    const float keep = Smooth(flat.radius, flat.radius * 1.5f, d);
    // Inside the radius `keep` is 0 and the flat's height wins. With radius 10 and height 2,
    // ground at 6 becomes 4 at distance 12.5. Flats apply in turn, so where two overlap the later
    // one wins.
    h = flat.height + (h - flat.height) * keep;
  }
  // The rim wobbles round the compass so the horizon reads as hills, not as a bowl's lip.
  const float r = glm::length(glm::vec2(x, z));
  const float bearing = Portable::Atan2(z, x);
  // Stays between 0.5 and 1. Whole multiples of the bearing make the ends meet where Atan2 jumps
  // from pi to -pi.
  const float wobble = 0.75f + 0.25f * Portable::Sin(bearing * 5.0f) * Portable::Cos(bearing * 3.0f + 1.3f);
  h += rimHeight * wobble * Smooth(rimStart, size * 0.5f, r);
  return h;
}

std::vector<float> TerrainShape::Bake() const {
  const int n = samplesPerSide();
  const float step = cellSize();
  const std::vector<WaveTurn> turns = WaveTurns();
  std::vector<float> heights;
  heights.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      heights.push_back(Evaluate(turns, -size * 0.5f + step * static_cast<float>(i), -size * 0.5f + step * static_cast<float>(j)));
  return heights;
}

float TerrainShape::Sample(int i, int j) const {
  const float step = cellSize();
  return Evaluate(-size * 0.5f + step * static_cast<float>(i), -size * 0.5f + step * static_cast<float>(j));
}

float TerrainShape::HeightAt(const std::vector<float>& baked, float x, float z) const {
  const size_t n = static_cast<size_t>(samplesPerSide());
  return Interpolate(x, z, [&](int c, int r) { return baked[static_cast<size_t>(r) * n + static_cast<size_t>(c)]; });
}

float TerrainShape::HeightAtUnbaked(float x, float z) const {
  return Interpolate(x, z, [this](int c, int r) { return Sample(c, r); });
}

template <class Height>
float TerrainShape::Interpolate(float x, float z, Height at) const {
  const float step = cellSize();
  // Stops just short of the last line, so i + 1 is still a valid sample: with 90 cells i is at
  // most 89. Points outside the ground take the height at its edge.
  const float gx = std::clamp((x + size * 0.5f) / step, 0.0f, static_cast<float>(cells) - 1e-4f);
  const float gz = std::clamp((z + size * 0.5f) / step, 0.0f, static_cast<float>(cells) - 1e-4f);
  const int i = static_cast<int>(gx), j = static_cast<int>(gz);
  const float u = gx - static_cast<float>(i), v = gz - static_cast<float>(j);
  const float h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
  // The collider cuts each cell along the diagonal from (i + 1, j) to (i, j + 1).
  if (u + v <= 1.0f) return h00 + (h10 - h00) * u + (h01 - h00) * v;
  // The far triangle is measured back from its own corner (i + 1, j + 1); on the diagonal both
  // formulas agree.
  return h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
}
