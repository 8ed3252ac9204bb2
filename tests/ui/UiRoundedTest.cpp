// A rounded rectangle sends its middle untextured: the disc's centre it would read there is
// opaque white, so the colour alone is the same picture, and the texture is read only round the
// edges, where the corners and the profile are.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UiImage.h"
#include "platform/ui/UiSprites.h"
#include "tests/ui/UiWorld.h"

namespace {

double Area(const OverlayBatch& b) {
  double area = 0;
  for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
    const glm::vec2 p = b.vertices[i].position, q = b.vertices[i + 1].position, r = b.vertices[i + 2].position;
    area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
  }
  return area;
}

struct RoundedCase {
  const char* name;
  glm::vec2 size;  // canvas units = window pixels on a 1080-tall window
  float radius;
  float fill;      // from the left
  double plain;    // window pixels drawn in the colour alone
};

class UiRounded : public testing::TestWithParam<RoundedCase> {};

TEST_P(UiRounded, SendsItsMiddleUntexturedAndReadsTheTextureOnlyRoundIt) {
  const RoundedCase& c = GetParam();
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiImage* image = w.MakeBox("Panel", canvas->transform(), {100, 100}, c.size)->gameObject().AddComponent<UiImage>();
  image->cornerRadius = c.radius;
  image->color = {0.2f, 0.3f, 0.8f, 0.9f};
  if (c.fill < 1.0f) {
    image->fillMethod = UiImage::FillMethod::Horizontal;
    image->fillAmount = c.fill;
  }
  w.Frame();
  double plain = 0, textured = 0;
  for (const OverlayBatch& b : w.overlay->batches()) (b.texture == 0 ? plain : textured) += Area(b);
  EXPECT_NEAR(plain, c.plain, 0.5);
  EXPECT_NEAR(plain + textured, c.size.x * c.fill * c.size.y, 0.5) << "the pieces still cover the whole shape once";
  ASSERT_FALSE(w.overlay->batches().empty());
  if (c.plain > 0) {
    EXPECT_EQ(w.overlay->batches()[0].texture, 0u) << "the middle first, then one run of the textured pieces";
  }
  EXPECT_LE(w.overlay->batches().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UiRounded,
    testing::Values(RoundedCase{"APanel", {800, 400}, 30, 1.0f, 740.0 * 340.0},
                    RoundedCase{"ACardWithASmallRadius", {130, 200}, 12, 1.0f, 106.0 * 176.0},
                    RoundedCase{"APillHasNoMiddle", {300, 40}, 20, 1.0f, 0.0},
                    RoundedCase{"AHalfFilledBarKeepsHalfItsMiddle", {400, 40}, 10, 0.5f, 190.0 * 20.0}),
    [](const testing::TestParamInfo<RoundedCase>& info) { return info.param.name; });

TEST(UiRoundedDisc, EveryTexelTheMiddleCanReadIsOpaqueWhite) {
  // The middle reads the disc's cell at its centre; a smooth look-up there takes the four texels
  // round it. A texel short of white or opaque would make the untextured middle look different.
  UiSprites sprites;
  glm::vec2 topLeft, bottomRight;
  sprites.DiscUv(topLeft, bottomRight);
  const int width = UiSprites::kCell * UiSprites::kColumns;
  const glm::ivec2 centre = glm::ivec2(glm::round((topLeft + bottomRight) * 0.5f * glm::vec2(width, UiSprites::kCell * UiSprites::kRows)));
  for (int y = centre.y - 2; y < centre.y + 2; ++y)
    for (int x = centre.x - 2; x < centre.x + 2; ++x)
      for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(sprites.pixels()[static_cast<size_t>((y * width + x) * 4 + channel)], 255) << "texel " << x << "," << y;
}

}  // namespace
