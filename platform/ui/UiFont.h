#pragma once
// The interface's typeface: DejaVu Sans baked once into a texture atlas at a ladder of pixel
// sizes, so text at any size is drawn from the nearest bake at or above it and stays sharp.
// Printable ASCII is baked; anything else is shown as '?'. The game's own font is baked once
// a process and shared by every world. The atlas keeps two bytes a texel: the glyph's coverage,
// and how near the texel lies to the glyph's edge, out to kOutlineReach texels. The second lets
// an outlined glyph be one quad whose ring the overlay works out per pixel, instead of the
// glyph drawn again at eight offsets beneath itself.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Overlay.h"

class UiFont {
 public:
  static constexpr std::array<float, 6> kBakedSizes = {16, 24, 36, 54, 80, 120};  // pixels
  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 95;
  // Texels left empty between baked glyphs, where their rings are drawn.
  static constexpr int kGlyphPadding = 9;
  // How far out from a glyph's edge its nearness is kept, texels.
  static constexpr float kOutlineReach = OverlayTexture::kTextReach;

  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, y down, pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, top-left first
    float advance = 0;                     // pen movement, pixels
  };
  struct Bake {
    float pixelSize = 0;
    float ascent = 0;                      // pixels above the baseline
    float descent = 0;                     // pixels below it (negative)
    float lineGap = 0;
    std::array<Glyph, kCharCount> glyphs{};
  };

  // Reads and bakes a TrueType file; false with an error line when it cannot.
  bool Load(const std::string& path);
  // The game's font next to the binary, baked the first time any world asks and kept for the
  // whole process; a missing file costs each world one log line.
  bool LoadDefault();
  // Bakes the game's font now (the program does it on a second thread while its window opens).
  static void BakeDefault();
  bool loaded() const { return atlas_ != nullptr; }

  uint32_t Texture(Overlay& overlay);      // made in this overlay on first use
  glm::ivec2 atlasSize() const;            // texels; 0 when not loaded
  // Two bytes a texel, coverage then nearness (255 on and inside the glyph's edge, falling to
  // 0 at kOutlineReach texels out); null when not loaded.
  const std::vector<uint8_t>* texels() const { return atlas_ ? atlas_->texels.get() : nullptr; }
  // A glyph's ring `width` texels wide, drawn with `texelsPerPixel` texels of the bake to a
  // window pixel (1 or more: its edge fades over a pixel), fades out this far beyond the glyph's
  // quad, texels; its quad grows by that much.
  static float RingReach(float width, float texelsPerPixel) { return width + 0.5f + 0.5f * texelsPerPixel; }
  // Whether such a ring fits in the padding: its grown quad stays clear of the ring of the
  // neighbour baked next to it. A wider ring (windows past 2560x1440) is drawn as copies of the
  // glyph around it.
  static bool RingFits(float width, float texelsPerPixel) {
    return 2.0f * width + texelsPerPixel <= static_cast<float>(kGlyphPadding) - 0.6f;
  }
  // The bake to draw `pixelSize` text from.
  const Bake& BakeFor(float pixelSize) const;
  static const Glyph& GlyphOf(const Bake& bake, char c);

  // Interleaves coverage (one byte a texel) with its nearness into `out`, two bytes a texel,
  // around each glyph's box (x0, y0, x1, y1 in texels).
  static void BakeNearness(const std::vector<uint8_t>& coverage, int width, int height, const std::vector<glm::ivec4>& boxes,
                           std::vector<uint8_t>& out);

 private:
  struct Atlas {
    std::vector<Bake> bakes;                             // one per baked size, smallest first
    std::shared_ptr<const std::vector<uint8_t>> texels;  // shared with every overlay drawing it
    int width = 0;
    int height = 0;
  };
  struct Baked {
    std::shared_ptr<const Atlas> atlas;  // null when the font could not be baked
    std::string error;                   // why not
  };
  static std::shared_ptr<const Atlas> BakeFile(const std::string& path, std::string& error);
  static const Baked& DefaultAtlas();

  std::shared_ptr<const Atlas> atlas_;  // shared with every world using the same font
  const Overlay* overlay_ = nullptr; // which overlay holds our texture
  uint32_t texture_ = 0;
  bool triedDefault_ = false;
};
