/*
 * Lays text out as lines in a box and draws it as textured quads from a baked font atlas. Draw
 * picks the bake that suits the size on screen, has BreakLines refill lines_ in bake pixels, then
 * calls Glyphs, which scales by `unit` to canvas units. Glyphs reads lines_ as offsets into the
 * current text, so BreakLines must have run since the text last changed. PreferredWidth measures
 * on its own and leaves lines_ alone.
 */
#include "platform/ui/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiMesh.h"

// Sums advances over the half-open range, in bake pixels; an empty range gives 0.
float UiText::Width(const UiFont::Bake& bake, size_t begin, size_t end) const {
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += UiFont::GlyphOf(bake, text[i]).advance;
  return w;
}

// maxWidth is in bake pixels, like the widths it is compared with, and matters only when wrap is
// on.
void UiText::BreakLines(const UiFont::Bake& bake, float maxWidth) {
  lines_.clear();
  size_t begin = 0;
  // The <= gives a trailing newline its empty last line, and empty text one empty line, so lines_
  // always ends up with at least one entry.
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    if (!wrap) {
      lines_.push_back({begin, end, Width(bake, begin, end)});
    } else {
      // Greedy: as many words as fit, a word too long for the box alone on its line.
      size_t lineBegin = begin;
      // With room for five equal characters, "aa bb cc" takes "aa", then "aa bb", and stops at
      // "cc" because eight do not fit; the lines are [0,5) and [6,8).
      while (true) {
        size_t lastFit = lineBegin;
        size_t cursor = lineBegin;
        while (cursor < end) {
          size_t wordEnd = text.find(' ', cursor);
          if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
          // The first word is taken unmeasured, since lastFit still equals lineBegin. Otherwise an
          // overlong word would give an empty line and lose its first character.
          if (lastFit != lineBegin && Width(bake, lineBegin, wordEnd) > maxWidth) break;
          lastFit = wordEnd;
          cursor = wordEnd + 1;
        }
        // A single space at the paragraph's end stays on this line instead of starting an empty
        // one.
        if (cursor >= end) lastFit = end;
        lines_.push_back({lineBegin, lastFit, Width(bake, lineBegin, lastFit)});
        if (lastFit >= end) break;
        lineBegin = lastFit + 1;  // the space that broke the line is not drawn
      }
    }
    begin = end + 1;
  }
}

float UiText::PreferredWidth(UiFont& font) const {
  if (!font.LoadDefault() || text.empty()) return 0.0f;
  const UiFont::Bake& bake = font.BakeFor(fontSize);
  float widest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      widest = std::max(widest, current);
      current = 0;
      continue;
    }
    current += UiFont::GlyphOf(bake, c).advance;
  }
  // The last line has no newline after it, so it is compared here.
  return std::max(widest, current) * fontSize / bake.pixelSize;
}

void UiText::Draw(UiDrawContext& ctx, const UiPlacement& placement, float opacity) {
  const glm::vec4 c = shownColor(opacity);
  if (c.a <= 0.0f || text.empty() || !ctx.font.LoadDefault()) return;
  const UiRect rect = placement.canvasRect();
  const float size = fontSize * std::abs(placement.scale.y);  // canvas units
  // Mapping a one-unit square to the screen gives the screen pixels per canvas unit.
  const float pixels = size * ctx.mesh.ToScreen(UiRect{{0, 0}, {1, 1}}).size().y;
  const UiFont::Bake& bake = ctx.font.BakeFor(pixels);
  const float unit = size / bake.pixelSize;  // canvas units per bake pixel
  BreakLines(bake, rect.size().x / unit);
  const uint32_t texture = ctx.font.Texture(ctx.overlay);
  UiOutline ring;
  if (outline && outlineWidth > 0.0f) {
    ring.color = outlineColor * glm::vec4(1, 1, 1, opacity * tint.a);
    ring.width = outlineWidth * std::abs(placement.scale.y) / unit;  // texels of the bake
  }
  // Never below 1, and the small floor keeps a zero size from dividing by zero. A bake of 64 shown
  // at 32 pixels gives 2.
  const float texelsPerPixel = std::max(1.0f, bake.pixelSize / std::max(pixels, 1e-3f));
  if (ring.width > 0.0f && !UiFont::RingFits(ring.width, texelsPerPixel)) {
    // Wider than the room between the atlas's glyphs: the glyph again at eight offsets beneath
    // itself makes the ring.
    const float w = outlineWidth * std::abs(placement.scale.y);
    static constexpr glm::vec2 kAround[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (const glm::vec2& d : kAround) Glyphs(ctx, texture, bake, rect, unit, d * w, ring.color, {}, 0.0f);
    // The copies have already made the ring, so the last pass draws the plain glyph over them.
    ring = {};
  }
  Glyphs(ctx, texture, bake, rect, unit, {0, 0}, c, ring, ring.width > 0.0f ? UiFont::RingReach(ring.width, texelsPerPixel) : 0.0f);
}

void UiText::Glyphs(UiDrawContext& ctx, uint32_t texture, const UiFont::Bake& bake, const UiRect& rect, float unit,
                    glm::vec2 offset, const glm::vec4& color, const UiOutline& ring, float grow) const {
  const glm::vec2 atlas = glm::max(glm::vec2(ctx.font.atlasSize()), glm::vec2(1.0f));
  // Quad and texture coordinates grow by the same number of texels, so the glyph keeps its size
  // and only its margin widens.
  const glm::vec2 uvGrow = grow / atlas;
  const float lineHeight = (bake.ascent - bake.descent + bake.lineGap) * unit * lineSpacing;
  // One glyph height plus a step for each further line: three lines of height 40 and step 50 make
  // 140.
  const float blockHeight = (bake.ascent - bake.descent) * unit + lineHeight * static_cast<float>(lines_.size() - 1);
  // Relies on the enum's order, row by row: Right is 5, which gives column 2 and row 1.
  const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
  float top = rect.max.y;
  if (row == 1) top = rect.center().y + blockHeight * 0.5f;
  if (row == 2) top = rect.min.y + blockHeight;
  float baseline = top - bake.ascent * unit;
  for (const Line& line : lines_) {
    const float width = line.width * unit;
    float x = rect.min.x;
    if (column == 1) x = rect.center().x - width * 0.5f;
    if (column == 2) x = rect.max.x - width;
    for (size_t i = line.begin; i < line.end; ++i) {
      const UiFont::Glyph& g = UiFont::GlyphOf(bake, text[i]);
      if (g.x1 > g.x0) {
        // The bake's quads run y down from the baseline; canvas y runs up.
        const UiRect quad{{x + (g.x0 - grow) * unit + offset.x, baseline - (g.y1 + grow) * unit + offset.y},
                          {x + (g.x1 + grow) * unit + offset.x, baseline - (g.y0 - grow) * unit + offset.y}};
        // The quad's lower corner is the glyph's bottom, so it takes v1 and the upper corner v0.
        ctx.mesh.Quad(texture, quad, {g.u0 - uvGrow.x, g.v1 + uvGrow.y}, {g.u1 + uvGrow.x, g.v0 - uvGrow.y}, color, ring);
      }
      x += g.advance * unit;
    }
    baseline -= lineHeight;
  }
}
