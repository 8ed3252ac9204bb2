// Fill amounts show the right share of an image, from the right side, and a radial sweep turns
// the right way; drawing repeats the same triangles frame after frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/ui/UiWorld.h"

namespace {

// Measures what the overlay was given to draw and compares it with the share of the image that
// should show. The tests set up images or text on a canvas, run a frame and read the overlay's
// batches, whose vertices come in threes, one triangle each. Area adds up the triangles and can
// also give their common centroid, which tells a fill from the left from an equal one from the
// right. Later tests look at single vertices, colours and textures instead.
double Area(const Overlay& overlay, glm::vec2* centroid = nullptr) {
  double area = 0;
  glm::dvec2 weighted{0};
  for (const OverlayBatch& b : overlay.batches())
    for (size_t i = 0; i + 2 < b.vertices.size(); i += 3) {
      const glm::vec2 p = b.vertices[i].position, q = b.vertices[i + 1].position, r = b.vertices[i + 2].position;
      // Half the cross product of two sides. The absolute value makes the winding irrelevant, but
      // it also means that overlapping triangles count twice.
      const double a = std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5;
      area += a;
      // A triangle's centroid is the mean of its corners; weighting by area makes the sum
      // independent of how the shape was cut up.
      weighted += glm::dvec2((p + q + r) / 3.0f) * a;
    }
  // With nothing drawn the caller's value stays as it was, which avoids dividing by zero.
  if (centroid && area > 0) *centroid = glm::vec2(weighted / area);
  return area;
}

struct FillCase {
  const char* name;
  UiImage::FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  double share;        // of the whole image
  glm::vec2 centroid;  // of what is drawn, window pixels
};

class UiFill : public testing::TestWithParam<FillCase> {};

// A 400x400 image with its lower-left corner at canvas (100, 100): window x 100..500, y 580..980.
TEST_P(UiFill, CoversTheExpectedShareOnTheExpectedSide) {
  const FillCase& c = GetParam();
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiImage* image = w.MakeBox("Bar", canvas->transform(), {100, 100}, {400, 400})->gameObject().AddComponent<UiImage>();
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillClockwise = c.clockwise;
  image->fillAmount = c.amount;
  w.Frame();
  glm::vec2 centroid{0};
  EXPECT_NEAR(Area(*w.overlay, &centroid) / (400.0 * 400.0), c.share, 1e-4);
  // An empty fill has no centroid, so the zeros in those cases are placeholders.
  if (c.share > 0) {
    EXPECT_NEAR(centroid.x, c.centroid.x, 0.5f);
    EXPECT_NEAR(centroid.y, c.centroid.y, 0.5f);
  }
}

// A sixteenth of a turn is 22.5 degrees, or pi / 8. From the top centre the sweep meets the top
// edge 200 * tan(22.5°), about 82.8 pixels, to the right.
const double kTan22 = std::tan(3.14159265358979 / 8.0);

// HorizontalFromRight keeps 0.25 * 400 = 100 pixels, x 400 to 500, so its centroid is at 450.
// Radial amounts are shares of the angle, not of the area: a sixteenth is the triangle with base
// 82.8 and height 200, about 0.052 of the square and not 0.0625. An eighth just reaches the
// corner, where the two agree again. Whole passes 0.3 to show that the amount is ignored without a
// fill method.
INSTANTIATE_TEST_SUITE_P(
    Methods, UiFill,
    testing::Values(
        FillCase{"Whole", UiImage::FillMethod::None, 0, true, 0.3f, 1.0, {300, 780}},
        FillCase{"HorizontalFromLeft", UiImage::FillMethod::Horizontal, 0, true, 0.25f, 0.25, {150, 780}},
        FillCase{"HorizontalFromRight", UiImage::FillMethod::Horizontal, 1, true, 0.25f, 0.25, {450, 780}},
        FillCase{"VerticalFromBottom", UiImage::FillMethod::Vertical, 0, true, 0.5f, 0.5, {300, 880}},
        FillCase{"VerticalFromTop", UiImage::FillMethod::Vertical, 1, true, 0.5f, 0.5, {300, 680}},
        FillCase{"HorizontalEmpty", UiImage::FillMethod::Horizontal, 0, true, 0.0f, 0.0, {0, 0}},
        FillCase{"RadialEighth", UiImage::FillMethod::Radial360, 0, true, 0.125f, 0.125, {1100 / 3.0f, 1940 / 3.0f}},
        FillCase{"RadialSixteenth", UiImage::FillMethod::Radial360, 0, true, 0.0625f, kTan22 / 8.0, {(900 + 200 * static_cast<float>(kTan22)) / 3.0f, 1940 / 3.0f}},
        FillCase{"RadialQuarterClockwise", UiImage::FillMethod::Radial360, 0, true, 0.25f, 0.25, {400, 680}},
        FillCase{"RadialQuarterAnticlockwise", UiImage::FillMethod::Radial360, 0, false, 0.25f, 0.25, {200, 680}},
        FillCase{"RadialQuarterFromBottom", UiImage::FillMethod::Radial360, 2, true, 0.25f, 0.25, {200, 880}},
        FillCase{"RadialHalf", UiImage::FillMethod::Radial360, 0, true, 0.5f, 0.5, {400, 780}},
        FillCase{"RadialFull", UiImage::FillMethod::Radial360, 0, true, 1.0f, 1.0, {300, 780}},
        FillCase{"RadialEmpty", UiImage::FillMethod::Radial360, 0, true, 0.0f, 0.0, {0, 0}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(UiFillTest, SixteenthSweepStaysInTheTopRightEighth) {
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiImage* image = w.MakeBox("Dial", canvas->transform(), {100, 100}, {400, 400})->gameObject().AddComponent<UiImage>();
  image->fillMethod = UiImage::FillMethod::Radial360;
  image->fillAmount = 0.0625f;
  w.Frame();
  // Bounds each vertex, since an average such as the centroid could hide a stray corner on the
  // wrong side.
  for (const OverlayBatch& b : w.overlay->batches())
    for (const OverlayVertex& v : b.vertices) {
      EXPECT_GE(v.position.x, 300.0f - 1e-3f);  // right of the centre
      EXPECT_LE(v.position.y, 780.0f + 1e-3f);  // above it (window y runs down)
    }
}

TEST(UiFillTest, RoundedBarFillIsCutNotSqueezed) {
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiImage* bar = w.MakeBox("Health", canvas->transform(), {0, 0}, {400, 40})->gameObject().AddComponent<UiImage>();
  // Half the bar's height of 40, so the ends are full half circles and the cut falls in the
  // straight part.
  bar->cornerRadius = 20;
  bar->fillMethod = UiImage::FillMethod::Horizontal;
  bar->fillAmount = 0.5f;
  w.Frame();
  float right = 0;
  for (const OverlayBatch& b : w.overlay->batches())
    for (const OverlayVertex& v : b.vertices) right = std::max(right, v.position.x);
  // Half of 400 units on a bar starting at x = 0; canvas units and window pixels are the same size
  // here.
  EXPECT_NEAR(right, 200.0f, 1e-3f);
  EXPECT_NEAR(Area(*w.overlay), 200.0 * 40.0, 1e-2);  // the quads cover the half; the disc's alpha rounds it
}

TEST(UiFillTest, GroupOpacityMultipliesAndRedrawIsStable) {
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiBox* hud = w.MakeBox("Hud", canvas->transform(), {0, 0}, {1920, 1080});
  CanvasGroup* group = hud->gameObject().AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  UiImage* image = w.MakeBox("Reload", hud->transform(), {10, 10}, {50, 50})->gameObject().AddComponent<UiImage>();
  image->color = {1, 0, 0, 0.8f};
  UiText* label = w.MakeBox("Ammo", hud->transform(), {100, 10}, {300, 60})->gameObject().AddComponent<UiText>();
  label->text = "30 / 90";
  label->outline = true;
  w.Frame();
  // Stops the test here if nothing was drawn, because the next line indexes the first batch.
  ASSERT_FALSE(w.overlay->batches().empty());
  // The group's 0.5 times the image's own 0.8. The image was made before the label, so its
  // vertices come first.
  EXPECT_FLOAT_EQ(w.overlay->batches()[0].vertices[0].color.a, 0.4f);
  size_t first = 0, ringed = 0;
  for (const OverlayBatch& b : w.overlay->batches()) {
    first += b.vertices.size();
    for (const OverlayVertex& v : b.vertices)
      if (v.outlineWidth > 0.0f) {
        ++ringed;
        EXPECT_FLOAT_EQ(v.outlineColor.a, 0.5f) << "the group's opacity fades the outline too";
      }
  }
  // The two spaces add no quads, and each quad is two triangles, six vertices.
  EXPECT_EQ(ringed, 5u * 6u);  // the five glyphs of "30 / 90", one quad each with its outline
  w.Frame();
  size_t second = 0;
  for (const OverlayBatch& b : w.overlay->batches()) second += b.vertices.size();
  // Equal counts show that each frame rebuilds the batches; vertices left over from the frame
  // before would make the second count larger.
  EXPECT_EQ(first, second);
  group->alpha = 0.0f;
  w.Frame();
  // At zero opacity nothing is sent at all, not even fully transparent triangles.
  EXPECT_TRUE(w.overlay->batches().empty());
}

// Text is drawn from the font's atlas, baked once for the process and shared, not copied, by
// every overlay: two worlds draw from the same bytes, and each has its own texture of them.
TEST(UiFillTest, TextDrawsFromOneAtlasSharedByEveryWorld) {
  // Plain shapes use texture 0, so the first batch with another one belongs to the text. The
  // return type is spelled out because the two returns, a texture pointer and nullptr, would not
  // deduce to one type.
  const auto textTexture = [](UiWorld& w) -> const OverlayTexture* {
    Canvas* canvas = w.MakeCanvas();
    UiText* label = w.MakeBox("Score", canvas->transform(), {100, 10}, {300, 60})->gameObject().AddComponent<UiText>();
    label->text = "Score";
    w.Frame();
    for (const OverlayBatch& b : w.overlay->batches())
      if (b.texture != 0) return w.overlay->texture(b.texture);
    return nullptr;
  };
  // Both worlds live to the end of the test, as the texture pointers taken below come from their
  // overlays.
  UiWorld first, second;
  const OverlayTexture* a = textTexture(first);
  const OverlayTexture* b = textTexture(second);
  ASSERT_TRUE(a && b && a->text);
  EXPECT_EQ(a->channels, 2);
  // Two channels of one byte each, so two bytes for every texel.
  EXPECT_EQ(a->text->size(), static_cast<size_t>(a->width) * static_cast<size_t>(a->height) * 2);
  uint8_t most = 0;
  // Steps by two to read only the first channel of each texel.
  for (size_t i = 0; i < a->text->size(); i += 2) most = std::max(most, (*a->text)[i]);
  EXPECT_GT(most, 200) << "glyphs were baked into it";
  // Compares the pointers, not the bytes: equal contents in two separate copies would fail.
  EXPECT_EQ(a->text, b->text) << "the second world copied the atlas";
  // The texture's own pixel store stays empty, because the bytes are reached through the shared
  // text pointer.
  EXPECT_TRUE(a->pixels.empty());
}

}  // namespace
