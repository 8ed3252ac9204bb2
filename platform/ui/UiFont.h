#pragma once
// The interface's typeface: DejaVu Sans baked once into a texture atlas at a ladder of pixel
// sizes, so text at any size is drawn from the nearest bake at or above it and stays sharp.
// Printable ASCII is baked; anything else is shown as '?'. The game's own font is baked once
// a process and shared by every world; the atlas keeps one byte a pixel (coverage), and the
// overlay draws it white.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Overlay;

class UiFont {
 public:
  static constexpr std::array<float, 6> kBakedSizes = {16, 24, 36, 54, 80, 120};  // pixels
  static constexpr int kFirstChar = 32;
  static constexpr int kCharCount = 95;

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
  // The bake to draw `pixelSize` text from.
  const Bake& BakeFor(float pixelSize) const;
  static const Glyph& GlyphOf(const Bake& bake, char c);

 private:
  struct Atlas {
    std::vector<Bake> bakes;           // one per baked size, smallest first
    std::vector<uint8_t> coverage;     // one byte a pixel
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
