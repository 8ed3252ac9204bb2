// An outlined text is one quad a glyph: the font's atlas keeps, beside each glyph's coverage,
// how near every texel lies to the glyph's edge, and the overlay draws the ring from that.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/UiFont.h"
#include "platform/ui/UiText.h"
#include "tests/ui/UiWorld.h"

namespace {

struct RingCase {
  const char* name;
  glm::ivec2 screen;
  float fontSize;            // canvas units
  bool outline;
  size_t quadsPerGlyph;
  bool ringInTheQuad;        // the vertices carry the ring
};

class UiTextRings : public testing::TestWithParam<RingCase> {};

// Every vertex of the text's quads, and the left edge of what they cover (window pixels).
struct Drawn {
  size_t vertices = 0;
  size_t ringed = 0;
  float left = std::numeric_limits<float>::max();
};

Drawn DrawText(const RingCase& c, bool outline) {
  UiWorld w(c.screen);
  Canvas* canvas = w.MakeCanvas();
  UiText* label = w.MakeBox("Ammo", canvas->transform(), {100, 100}, {900, 200})->gameObject().AddComponent<UiText>();
  label->text = "AMMO 30/90";
  label->fontSize = c.fontSize;
  label->outline = outline;
  label->outlineColor = {0, 0, 0, 1};
  w.Frame();
  Drawn d;
  for (const OverlayBatch& b : w.overlay->batches())
    for (const OverlayVertex& v : b.vertices) {
      ++d.vertices;
      d.left = std::min(d.left, v.position.x);
      if (v.outlineWidth > 0.0f) {
        ++d.ringed;
        EXPECT_EQ(v.outlineColor, glm::vec4(0, 0, 0, 1));
      }
    }
  return d;
}

TEST_P(UiTextRings, QuadsAGlyph) {
  const RingCase& c = GetParam();
  constexpr size_t kGlyphs = 9;  // "AMMO 30/90" without its space
  const Drawn d = DrawText(c, c.outline);
  EXPECT_EQ(d.vertices, kGlyphs * 6 * c.quadsPerGlyph);
  EXPECT_EQ(d.ringed, c.ringInTheQuad ? d.vertices : 0u);
  if (c.outline) {
    // The ring lies outside the glyph: the quads reach past the plain text's by its width.
    const float ringPixels = 2.0f * static_cast<float>(c.screen.y) / 1080.0f;  // the default 2 canvas units
    EXPECT_LT(d.left, DrawText(c, false).left - ringPixels * 0.99f);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, UiTextRings,
                         testing::Values(RingCase{"Plain", {1280, 720}, 48, false, 1, false},
                                         RingCase{"Hud720", {1280, 720}, 48, true, 1, true},
                                         RingCase{"Small360", {640, 360}, 24, true, 1, true},
                                         RingCase{"Title1080", {1920, 1080}, 96, true, 1, true},
                                         // Past the room between the atlas's glyphs: copies around the glyph.
                                         RingCase{"Huge4320", {7680, 4320}, 36, true, 9, false}),
                         [](const testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

// The nearness of a texel worked out the slow way: the distance to a glyph's edge through every
// covered texel near it (beyond the reach plus a texel, none can count).
float Nearness(const std::vector<uint8_t>& texels, glm::ivec2 size, int x, int y) {
  constexpr int kLook = static_cast<int>(UiFont::kOutlineReach) + 1;
  float best = UiFont::kOutlineReach;
  for (int qy = std::max(0, y - kLook); qy <= std::min(size.y - 1, y + kLook); ++qy)
    for (int qx = std::max(0, x - kLook); qx <= std::min(size.x - 1, x + kLook); ++qx) {
      const uint8_t c = texels[(static_cast<size_t>(qy) * static_cast<size_t>(size.x) + static_cast<size_t>(qx)) * 2];
      if (c == 0) continue;
      const float d = std::hypot(static_cast<float>(qx - x), static_cast<float>(qy - y)) + 0.5f - static_cast<float>(c) / 255.0f;
      best = std::min(best, d);
    }
  return std::max(best, 0.0f);
}

// Every glyph of every bake has its padding to itself, and the nearness kept around it is the
// distance to its edge, so its ring is whole and no neighbour's shows inside its quad.
TEST(UiFontAtlas, EveryGlyphKeepsItsNearnessAndRoomForItsRing) {
  UiFont font;
  ASSERT_TRUE(font.LoadDefault());
  const std::vector<uint8_t>& texels = *font.texels();
  const glm::ivec2 size = font.atlasSize();
  ASSERT_EQ(texels.size(), static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 2);
  const int room = UiFont::kGlyphPadding - 1;
  size_t checked = 0;
  for (float pixels : UiFont::kBakedSizes) {
    const UiFont::Bake& bake = font.BakeFor(pixels);
    for (char ch = ' ' + 1; ch < 127; ++ch) {
      const UiFont::Glyph& g = UiFont::GlyphOf(bake, ch);
      const int x0 = static_cast<int>(std::lround(g.u0 * static_cast<float>(size.x)));
      const int x1 = static_cast<int>(std::lround(g.u1 * static_cast<float>(size.x)));
      const int y0 = static_cast<int>(std::lround(g.v0 * static_cast<float>(size.y)));
      const int y1 = static_cast<int>(std::lround(g.v1 * static_cast<float>(size.y)));
      if (x1 <= x0) continue;
      ASSERT_TRUE(x0 - room >= 0 && y0 - room >= 0 && x1 + room <= size.x && y1 + room <= size.y)
          << "'" << ch << "' at " << pixels << " px has no room for its ring at the atlas's edge";
      // Every glyph: nothing of another glyph in its padding.
      for (int y = y0 - room; y < y1 + room; ++y)
        for (int x = x0 - room; x < x1 + room; ++x) {
          if (x >= x0 && x < x1 && y >= y0 && y < y1) continue;
          ASSERT_EQ(texels[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 2], 0)
              << "another glyph lies in the padding of '" << ch << "' at " << pixels << " px";
        }
      // A few shapes in full: round, thin, pointed and busy.
      if (ch != 'O' && ch != 'l' && ch != 'W' && ch != '@') continue;
      for (int y = y0 - room; y < y1 + room; ++y)
        for (int x = x0 - room; x < x1 + room; ++x) {
          const float kept = (1.0f - texels[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 2 + 1] / 255.0f) *
                             UiFont::kOutlineReach;
          ASSERT_NEAR(kept, Nearness(texels, size, x, y), 0.25f)  // a quarter texel: the sweeps are close, not exact
              << "'" << ch << "' at " << pixels << " px, texel " << x - x0 << "," << y - y0;
          ++checked;
        }
    }
  }
  EXPECT_GT(checked, 0u);
}

// A ring that fits is drawn whole inside its quad, and the quad stays inside the glyph's padding.
TEST(UiFontAtlas, ARingThatFitsFadesInsideThePadding) {
  struct Ring {
    float width, texelsPerPixel;
  };
  for (const Ring r : {Ring{1.3f, 1.0f}, Ring{3.0f, 1.0f}, Ring{1.8f, 2.7f}, Ring{0.6f, 4.0f}}) {
    ASSERT_TRUE(UiFont::RingFits(r.width, r.texelsPerPixel)) << r.width << " texels at " << r.texelsPerPixel;
    // The ring has faded out half a pixel past its width; the quad reaches at least that far.
    EXPECT_GE(UiFont::RingReach(r.width, r.texelsPerPixel), r.width + 0.1f + 0.5f * r.texelsPerPixel);
    EXPECT_LE(UiFont::RingReach(r.width, r.texelsPerPixel), UiFont::kOutlineReach);
  }
  EXPECT_FALSE(UiFont::RingFits(4.0f, 1.0f));
}

}  // namespace
