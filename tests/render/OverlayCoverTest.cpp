// A modal panel's dimmers stacked over the whole window hide what lies beneath them: the layer
// says where the picture can start, and only where nothing beneath could show by a step in 255.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/render/Overlay.h"

namespace {
constexpr glm::vec2 kScreen{1280, 720};

struct Rect {
  uint32_t texture;
  glm::vec2 min, max;
  float alpha;
};

struct CoverCase {
  const char* name;
  std::vector<Rect> layers;  // in drawing order, over a button drawn first
  int coveredBy;             // index of the lowest layer that hides what lies beneath; -1 none
};

class OverlayCovers : public testing::TestWithParam<CoverCase> {};

TEST_P(OverlayCovers, StartsAboveTheLowestDimmerThatHidesWhatIsBeneath) {
  const CoverCase& c = GetParam();
  Overlay overlay;
  const uint32_t sprites = overlay.CreateTexture(1, 1, std::vector<uint8_t>{255, 255, 255, 255}.data());
  overlay.AddQuad(sprites, {100, 100}, {300, 160}, {1, 1, 1, 1});  // a button of the screen below
  for (const Rect& r : c.layers) {
    overlay.AddQuad(r.texture == 0 ? 0 : sprites, r.min, r.max, {0.1f, 0.2f, 0.4f, r.alpha});
    overlay.AddQuad(0, {500, 300}, {600, 340}, {1, 0, 0, 1});  // something on each panel
  }
  const std::optional<OverlayCover> cover = overlay.Cover(kScreen);
  ASSERT_EQ(cover.has_value(), c.coveredBy >= 0);
  if (!cover) return;
  // What is drawn from the cover on is the panel above the covering dimmer and everything after.
  size_t drawn = overlay.batches()[cover->batch].vertices.size() - cover->vertex;
  for (size_t b = cover->batch + 1; b < overlay.batches().size(); ++b) drawn += overlay.batches()[b].vertices.size();
  EXPECT_EQ(drawn, 6u + 12u * (c.layers.size() - 1 - static_cast<size_t>(c.coveredBy)));
  const float a = c.layers[static_cast<size_t>(c.coveredBy)].alpha;
  EXPECT_FLOAT_EQ(cover->clear.b, 0.4f * a) << "the window is cleared to the dimmer as it looks over black";
}

INSTANTIATE_TEST_SUITE_P(
    Layers, OverlayCovers,
    testing::Values(
        CoverCase{"OneDimmerLetsTheScreenShow", {{0, {0, 0}, kScreen, 0.86f}}, -1},
        CoverCase{"AnOpaqueBackingHidesIt", {{0, {0, 0}, kScreen, 1.0f}}, 0},
        CoverCase{"TwoStackedDimmersHideIt", {{0, {0, 0}, kScreen, 0.97f}, {0, {0, 0}, kScreen, 0.86f}}, 0},
        CoverCase{"TwoLightDimmersDoNot", {{0, {0, 0}, kScreen, 0.97f}, {0, {0, 0}, kScreen, 0.65f}}, -1},
        CoverCase{"ThreeDimmersHideFromTheSecond",
                  {{0, {0, 0}, kScreen, 0.5f}, {0, {0, 0}, kScreen, 0.99f}, {0, {0, 0}, kScreen, 0.7f}}, 1},
        CoverCase{"APixelShortOfTheWindowDoesNot", {{0, {0, 0}, {1279, 720}, 1.0f}}, -1},
        CoverCase{"ATexturedBackingDoesNot", {{1, {0, 0}, kScreen, 1.0f}}, -1}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// Triangles over the whole window that are no rectangle of one colour hide nothing.
TEST(OverlayCoverShapes, OnlyOnePlainRectangleOfOneColourCounts) {
  Overlay overlay;
  const OverlayVertex fan[6] = {{{0, 0}, {0, 0}, {0, 0, 0, 1}},      {{1280, 0}, {0, 0}, {0, 0, 0, 1}},
                                {{1280, 720}, {0, 0}, {0, 0, 0, 1}}, {{0, 0}, {0, 0}, {0, 0, 0, 1}},
                                {{640, 720}, {0, 0}, {0, 0, 0, 1}},  {{0, 720}, {0, 0}, {0, 0, 0, 1}}};
  overlay.AddTriangles(0, fan, 6);  // leaves a sliver open
  EXPECT_FALSE(overlay.Cover(kScreen));
  overlay.Clear();
  OverlayVertex twoColours[6] = {{{0, 0}, {0, 0}, {0, 0, 0, 1}},      {{1280, 0}, {0, 0}, {0, 0, 0, 1}},
                                 {{1280, 720}, {0, 0}, {0, 0, 0, 1}}, {{0, 0}, {0, 0}, {0, 0, 0, 1}},
                                 {{1280, 720}, {0, 0}, {0, 0, 0, 1}}, {{0, 720}, {0, 0}, {0, 0, 0, 1}}};
  overlay.AddTriangles(0, twoColours, 6);
  EXPECT_TRUE(overlay.Cover(kScreen));
  overlay.Clear();
  twoColours[5].color.a = 0.2f;  // a gradient: one corner lets the screen through
  overlay.AddTriangles(0, twoColours, 6);
  EXPECT_FALSE(overlay.Cover(kScreen));
}

}  // namespace
