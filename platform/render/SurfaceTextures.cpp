/*
 * Makes greyscale detail tiles by calculation alone, one byte a texel with 128 as neutral. Hash
 * gives repeatable values at grid points, Noise blends them, Fractal sums octaves of that, and
 * Detail shapes the result into a surface. Layer samples Detail over a tile, HalfSize shrinks a
 * finished tile, and TileMetres gives the scale that goes with each surface.
 */
#include "platform/render/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/PortableMath.h"

namespace SurfaceTextures {
namespace {

// Unsigned arithmetic wraps by definition, so the same cell and seed give the same value on every
// platform.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x85EBCA6Bu;
  h ^= h >> 16;
  return h;
}

// Smooth value noise on a grid of `cells` per tile, wrapping so the tile repeats without a seam.
float Noise(float u, float v, int cells, uint32_t seed) {
  const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto at = [&](int i, int j) {
    // Indices wrap both ways: with 4 cells, 4 becomes 0 and -1 becomes 3. The extra addition is
    // there because % keeps the sign of a negative index.
    return static_cast<float>(Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed) & 0xFFFFu) / 65535.0f;
  };
  // The easing is flat at both ends, so the slope does not jump from one cell to the next.
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

// A few octaves of noise, -1 .. 1.
float Fractal(float u, float v, int cells, uint32_t seed, int octaves) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    // Doubling the cells keeps a whole number of them in the tile, so finer octaves wrap as well.
    sum += weight * Noise(u, v, cells << o, seed + static_cast<uint32_t>(o));
    total += weight;
    weight *= 0.5f;
  }
  // Two octaves weigh 0.5 and 0.25; dividing by their 0.75 restores 0..1 before the stretch to
  // -1..1. At least one octave is needed, or this is 0 / 0.
  return sum / total * 2.0f - 1.0f;
}

constexpr float kPi = 3.14159265f;

// The surface's detail at (u, v) in its tile, -1 darker .. 1 lighter.
float Detail(Surface s, float u, float v) {
  switch (s) {
    // The wave count across the tile, 14, must stay whole for the ripples to meet at the edge; the
    // noise that bends them wraps too.
    case Surface::Sand: return 0.55f * Portable::Sin((v * 14.0f + Fractal(u, v, 4, 11, 2) * 1.5f) * 2.0f * kPi) * 0.5f + 0.45f * Fractal(u, v, 16, 12, 3);
    case Surface::Rock: return 0.9f * Fractal(u, v, 8, 21, 4);
    case Surface::Asphalt: return 0.8f * Fractal(u, v, 32, 31, 2);
    case Surface::Brick: {
      const float row = v * 8.0f, course = std::floor(row);
      // Odd courses shift by half a brick, and four bricks a row still wrap at the tile's edge.
      const float col = u * 4.0f + (static_cast<int>(course) % 2 ? 0.5f : 0.0f);
      // On the 2 m tile of TileMetres a course is 0.25 m and a brick 0.5 m, so both joints come to
      // 0.03 m.
      const bool mortar = row - course < 0.12f || col - std::floor(col) < 0.06f;
      return mortar ? 0.9f : -0.2f + 0.35f * Fractal(u, v, 16, 41 + static_cast<uint32_t>(course), 2);
    }
    // About one cell in 37 of a 256 by 256 grid is darkened as a speck.
    case Surface::Concrete: return 0.5f * Fractal(u, v, 16, 51, 3) + (Hash(static_cast<int>(u * 256.0f), static_cast<int>(v * 256.0f), 52) % 37 == 0 ? -0.7f : 0.0f);
    case Surface::Snow: return 0.35f * Fractal(u, v, 4, 61, 3);
    case Surface::Water: return 0.6f * Portable::Sin((u * 6.0f + v * 3.0f + Fractal(u, v, 4, 71, 2)) * 2.0f * kPi) * 0.5f + 0.3f * Fractal(u, v, 8, 72, 2);
    case Surface::Grass: return 0.8f * Fractal(u, v, 32, 81, 2) + 0.3f * Fractal(u, v, 4, 82, 2);
    case Surface::Wood: return 0.6f * Portable::Sin((u * 10.0f + Fractal(u, v, 4, 91, 3) * 2.0f) * 2.0f * kPi) * 0.5f;
    case Surface::Metal: return 0.3f * Fractal(u * 0.1f, v, 32, 101, 2);
    case Surface::None:
    case Surface::Count: return 0.0f;
  }
  return 0.0f;
}

}  // namespace

std::vector<uint8_t> Layer(Surface surface, int size) {
  std::vector<uint8_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Sampling at texel centres spaces the last texel and the next tile's first like any other
      // pair.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      // A third of the colour either way at most: detail, not a new colour.
      const float value = 128.0f + 42.0f * std::clamp(Detail(surface, u, v), -1.0f, 1.0f);
      // Detail may overshoot (grass can reach 1.1), hence the clamp; bytes then run from 86 to
      // 170, and the added 0.5 rounds to nearest.
      pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = static_cast<uint8_t>(value + 0.5f);
    }
  return pixels;
}

std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& pixels, int size) {
  const int half = std::max(size / 2, 1);
  std::vector<uint8_t> out(static_cast<size_t>(half) * static_cast<size_t>(half));
  const auto at = [&](int x, int y) {
    // The clamp matters for a 1-texel tile, whose only texel is read four times and comes back
    // unchanged.
    return static_cast<int>(pixels[static_cast<size_t>(std::min(y, size - 1) * size + std::min(x, size - 1))]);
  };
  for (int y = 0; y < half; ++y)
    for (int x = 0; x < half; ++x)
      out[static_cast<size_t>(y * half + x)] =
          static_cast<uint8_t>((at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) / 4);
  // Each texel is the mean of a 2 by 2 block, with 2 added to round: 1, 2, 2, 2 gives 9 / 4 = 2.
  // An odd size loses its last row and column.
  return out;
}

float TileMetres(Surface surface) {
  switch (surface) {
    case Surface::Brick: return 2.0f;
    case Surface::Wood:
    case Surface::Metal: return 1.5f;
    case Surface::Water: return 6.0f;
    case Surface::Sand:
    case Surface::Snow: return 5.0f;
    default: return 3.0f;
  }
}

}  // namespace SurfaceTextures
