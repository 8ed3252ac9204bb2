// The quality ladder: what makes each level cheaper than the one above. Frame times are a
// benchmark's business (bench_goals --ladder); here each level down must draw no more of
// anything than the one above and clearly less of something, so no level costs as much as
// the one above it for the same picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/device/Device.h"
#include "platform/render/PictureQuality.h"

namespace {

// What a level asks the renderer to draw, as quantities that only grow with cost.
struct Cost {
  float pixels;       // the world's pixels per window pixel
  float reach;        // how far out the world is drawn, as the fog's -log(cut): larger is farther
  int lamps;
  int shadowTexels;
  int textureDetail;
};

Cost CostOf(const PictureQuality& q) {
  return {q.renderScale * q.renderScale, -std::log(q.fogCut), q.lamps, q.shadowMap * q.shadowMap, q.textureDetail};
}

TEST(PictureQualityLadder, HasALevelForEveryDeviceLevel) {
  EXPECT_EQ(PictureQuality::kLevels, Device::kMaxQualityLevel + 1);
  struct Case {
    int asked, given;
  };
  for (const Case c : {Case{-3, 0}, Case{0, 0}, Case{3, 3}, Case{99, PictureQuality::kLevels - 1}}) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(PictureQuality::ForLevel(c.asked).renderScale, PictureQuality::ForLevel(c.given).renderScale);
    EXPECT_EQ(PictureQuality::ForLevel(c.asked).shadowMap, PictureQuality::ForLevel(c.given).shadowMap);
  }
}

TEST(PictureQualityLadder, EachLevelDownDrawsNoMoreOfAnythingAndLessOfSomething) {
  for (int level = 1; level < PictureQuality::kLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level - 1) + " against " + std::to_string(level));
    const Cost below = CostOf(PictureQuality::ForLevel(level - 1)), above = CostOf(PictureQuality::ForLevel(level));
    EXPECT_LE(below.pixels, above.pixels);
    EXPECT_LE(below.reach, above.reach);
    EXPECT_LE(below.lamps, above.lamps);
    EXPECT_LE(below.shadowTexels, above.shadowTexels);
    EXPECT_LE(below.textureDetail, above.textureDetail);
    // Pixels are most of a frame: every step down draws fewer of them.
    EXPECT_LT(below.pixels, above.pixels);
  }
}

// Levels whose world is a whole fraction of the window each way are laid on with the nearest
// texel, which is exact there; those two levels are the bottom of the ladder.
TEST(PictureQualityLadder, TheBottomLevelsAreWholeFractionsOfTheWindow) {
  for (const int level : {0, 1}) {
    SCOPED_TRACE(level);
    const float share = PictureQuality::ForLevel(level).renderScale;
    const float parts = 1.0f / share;
    EXPECT_FLOAT_EQ(parts, std::round(parts));
    EXPECT_GE(parts, 2.0f);
  }
  EXPECT_FALSE(PictureQuality::ForLevel(2).sunShadows()) << "the default level cannot afford the sun's shadows";
}

}  // namespace
