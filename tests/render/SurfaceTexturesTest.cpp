// The surfaces' detail pictures: the same bytes every time, grey on average so a colour keeps its
// hue and brightness, with detail a person can see, and no two surfaces alike.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "platform/render/SurfaceTextures.h"

namespace {

struct Figures {
  double mean = 0.0, spread = 0.0;
};

Figures Of(const std::vector<uint8_t>& pixels) {
  Figures f;
  f.mean = std::accumulate(pixels.begin(), pixels.end(), 0.0) / static_cast<double>(pixels.size());
  for (const uint8_t p : pixels) f.spread += (p - f.mean) * (p - f.mean);
  f.spread = std::sqrt(f.spread / static_cast<double>(pixels.size()));
  return f;
}

TEST(SurfaceTextures, EveryLayerIsRepeatableGreyOnAverageAndDetailed) {
  for (int layer = 1; layer <= SurfaceTextures::kLayers; ++layer) {
    const auto surface = static_cast<Surface>(layer);
    SCOPED_TRACE(layer);
    const std::vector<uint8_t> pixels = SurfaceTextures::Layer(surface, 64);
    ASSERT_EQ(pixels.size(), 64u * 64u);
    EXPECT_EQ(pixels, SurfaceTextures::Layer(surface, 64)) << "the same bytes every run";
    const Figures f = Of(pixels);
    EXPECT_NEAR(f.mean, 128.0, 16.0) << "a surface's detail must not tint or darken it as a whole";
    EXPECT_GT(f.spread, 3.0) << "detail a person can see";
    EXPECT_GT(SurfaceTextures::TileMetres(surface), 0.0f);
  }
}

TEST(SurfaceTextures, NoTwoSurfacesAreTheSamePicture) {
  for (int a = 1; a <= SurfaceTextures::kLayers; ++a)
    for (int b = a + 1; b <= SurfaceTextures::kLayers; ++b)
      EXPECT_NE(SurfaceTextures::Layer(static_cast<Surface>(a), 32), SurfaceTextures::Layer(static_cast<Surface>(b), 32))
          << a << " and " << b;
}

// The tile wraps: the left column continues the right one and the top the bottom, so the
// ground shows no seam every few metres.
TEST(SurfaceTextures, TilesWithoutASeam) {
  for (const Surface s : {Surface::Sand, Surface::Rock, Surface::Asphalt, Surface::Grass, Surface::Snow}) {
    const int n = 128;
    const std::vector<uint8_t> p = SurfaceTextures::Layer(s, n);
    double across = 0.0, inside = 0.0;
    for (int y = 0; y < n; ++y) {
      across += std::abs(p[static_cast<size_t>(y * n)] - p[static_cast<size_t>(y * n + n - 1)]);
      inside += std::abs(p[static_cast<size_t>(y * n + n / 2)] - p[static_cast<size_t>(y * n + n / 2 - 1)]);
    }
    EXPECT_LT(across, inside * 3.0 + n * 2.0) << static_cast<int>(s);
  }
}

TEST(SurfaceTextures, EachMipmapLevelIsTheRoundedMeanOfTheFourBelow) {
  const std::vector<uint8_t> four = {0, 255, 10, 20,  //
                                     255, 0, 30, 41,  //
                                     7, 7, 200, 201,  //
                                     7, 7, 202, 203};
  EXPECT_EQ(SurfaceTextures::HalfSize(four, 4), (std::vector<uint8_t>{128, 25, 7, 202}));
  EXPECT_EQ(SurfaceTextures::HalfSize({9}, 1), (std::vector<uint8_t>{9})) << "the last level stays one pixel";
  // Down to one pixel, a layer stays grey on average: far ground is not tinted by its detail.
  std::vector<uint8_t> level = SurfaceTextures::Layer(Surface::Sand, 128);
  const double top = Of(level).mean;
  for (int side = 128; side > 1; side /= 2) {
    level = SurfaceTextures::HalfSize(level, side);
    ASSERT_EQ(level.size(), static_cast<size_t>(side / 2) * static_cast<size_t>(side / 2));
    EXPECT_NEAR(Of(level).mean, top, 1.0) << side / 2;
  }
}

}  // namespace
