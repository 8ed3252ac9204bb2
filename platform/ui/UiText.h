#pragma once
// A line or paragraph of text in a box: size in canvas units, nine alignments, optional word
// wrap, and an outline that keeps it legible over sky, sand or snow. Line breaks ("\n") are
// honoured. Its layout buffers are kept between frames.
#include <string>
#include <vector>

#include "platform/ui/UiFont.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

enum class UiTextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class UiText : public UiGraphic {
 public:
  UiText() { receivesTaps = false; }  // labels on buttons must not steal the button's tap

  std::string text;
  float fontSize = 36.0f;                       // canvas units, cap to descender
  UiTextAlign alignment = UiTextAlign::Center;
  bool wrap = false;                            // break lines at spaces to fit the box's width
  float lineSpacing = 1.0f;                     // times the font's own line height
  bool outline = false;
  glm::vec4 outlineColor{0, 0, 0, 1};
  float outlineWidth = 2.0f;                    // canvas units

  void Draw(UiDrawContext& context, const UiPlacement& placement, float opacity) override;
  // Width of the widest line at this size, canvas units (0 without a font).
  float PreferredWidth(UiFont& font) const;

 private:
  struct Line {
    size_t begin = 0;   // into text
    size_t end = 0;     // one past the last character shown
    float width = 0;    // pixels at the bake's size
  };
  void BreakLines(const UiFont::Bake& bake, float maxWidth);
  float Width(const UiFont::Bake& bake, size_t begin, size_t end) const;
  void Glyphs(UiDrawContext& ctx, uint32_t texture, const UiFont::Bake& bake, const UiRect& rect, float unit,
              glm::vec2 offset, const glm::vec4& color, const UiOutline& ring, float grow) const;  // grow: texels

  std::vector<Line> lines_;  // last layout, reused
};
