#include "platform/ui/UiFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // our own copy, so another folder baking fonts cannot clash with it
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/render/Overlay.h"

bool UiFont::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Error("Cannot read the font " + path + "; texts stay blank");
    return false;
  }
  constexpr int kWidth = 2048, kHeight = 1024;
  std::vector<unsigned char> alpha(static_cast<size_t>(kWidth * kHeight));
  std::vector<std::array<stbtt_packedchar, kCharCount>> packed(kBakedSizes.size());
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, alpha.data(), kWidth, kHeight, 0, 1, nullptr)) return false;
  std::vector<stbtt_pack_range> ranges(kBakedSizes.size());
  for (size_t i = 0; i < kBakedSizes.size(); ++i) {
    ranges[i] = {};
    ranges[i].font_size = kBakedSizes[i];
    ranges[i].first_unicode_codepoint_in_range = kFirstChar;
    ranges[i].num_chars = kCharCount;
    ranges[i].chardata_for_range = packed[i].data();
  }
  const bool ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
  stbtt_PackEnd(&pack);
  if (!ok) {
    Log::Error("The font atlas is too small for " + path);
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  bakes_.clear();
  for (size_t i = 0; i < kBakedSizes.size(); ++i) {
    Bake bake;
    bake.pixelSize = kBakedSizes[i];
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedSizes[i]);
    bake.ascent = static_cast<float>(ascent) * scale;
    bake.descent = static_cast<float>(descent) * scale;
    bake.lineGap = static_cast<float>(gap) * scale;
    for (int c = 0; c < kCharCount; ++c) {
      const stbtt_packedchar& p = packed[i][static_cast<size_t>(c)];
      Glyph& g = bake.glyphs[static_cast<size_t>(c)];
      g = {p.xoff, p.yoff, p.xoff2, p.yoff2,
           static_cast<float>(p.x0) / kWidth, static_cast<float>(p.y0) / kHeight,
           static_cast<float>(p.x1) / kWidth, static_cast<float>(p.y1) / kHeight, p.xadvance};
    }
    bakes_.push_back(bake);
  }
  rgba_.assign(alpha.size() * 4, 255);
  for (size_t i = 0; i < alpha.size(); ++i) rgba_[i * 4 + 3] = alpha[i];
  width_ = kWidth;
  height_ = kHeight;
  overlay_ = nullptr;
  return true;
}

bool UiFont::LoadDefault() {
  if (loaded()) return true;
  if (triedDefault_) return false;
  triedDefault_ = true;
  return Load(Paths::Assets() + "/DejaVuSans.ttf");
}

uint32_t UiFont::Texture(Overlay& overlay) {
  if (!loaded()) return 0;
  if (overlay_ != &overlay || texture_ == 0) {
    texture_ = overlay.CreateTexture(width_, height_, rgba_.data());
    overlay_ = &overlay;
  }
  return texture_;
}

const UiFont::Bake& UiFont::BakeFor(float pixelSize) const {
  for (const Bake& b : bakes_)
    if (b.pixelSize >= pixelSize * 0.95f) return b;  // a touch of shrinking still reads crisp
  return bakes_.back();
}

const UiFont::Glyph& UiFont::GlyphOf(const Bake& bake, char c) {
  int index = static_cast<unsigned char>(c) - kFirstChar;
  if (index < 0 || index >= kCharCount) index = '?' - kFirstChar;
  return bake.glyphs[static_cast<size_t>(index)];
}
