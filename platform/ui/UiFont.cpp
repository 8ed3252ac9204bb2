#include "platform/ui/UiFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // our own copy, so another folder baking fonts cannot clash with it
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/render/Overlay.h"

std::shared_ptr<const UiFont::Atlas> UiFont::BakeFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    error = "Cannot read the font " + path + "; texts stay blank";
    return nullptr;
  }
  constexpr int kWidth = 2048, kHeight = 1024;
  auto atlas = std::make_shared<Atlas>();
  std::vector<unsigned char>& alpha = atlas->coverage;
  alpha.assign(static_cast<size_t>(kWidth * kHeight), 0);
  std::vector<std::array<stbtt_packedchar, kCharCount>> packed(kBakedSizes.size());
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, alpha.data(), kWidth, kHeight, 0, 1, nullptr)) {
    error = "No memory to bake the font " + path;
    return nullptr;
  }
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
    error = "The font atlas is too small for " + path;
    return nullptr;
  }
  // The glyphs fill only the top of the packing area (about half): the atlas keeps the rows
  // they reach, and its texture is that much smaller.
  int height = 1;
  for (const auto& range : packed)
    for (const stbtt_packedchar& p : range) height = std::max(height, static_cast<int>(p.y1) + 1);
  alpha.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(height));
  alpha.shrink_to_fit();
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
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
           static_cast<float>(p.x0) / kWidth, static_cast<float>(p.y0) / static_cast<float>(height),
           static_cast<float>(p.x1) / kWidth, static_cast<float>(p.y1) / static_cast<float>(height), p.xadvance};
    }
    atlas->bakes.push_back(bake);
  }
  atlas->width = kWidth;
  atlas->height = height;
  return atlas;
}

bool UiFont::Load(const std::string& path) {
  std::string error;
  atlas_ = BakeFile(path, error);
  overlay_ = nullptr;
  texture_ = 0;
  if (!error.empty()) Log::Error(error);
  return loaded();
}

// Baked at most once a process, maybe on the program's second thread, so the error waits here
// for a world to log it on its own thread.
const UiFont::Baked& UiFont::DefaultAtlas() {
  static std::once_flag once;
  static Baked baked;
  std::call_once(once, [] { baked.atlas = BakeFile(Paths::Assets() + "/DejaVuSans.ttf", baked.error); });
  return baked;
}

void UiFont::BakeDefault() { DefaultAtlas(); }

bool UiFont::LoadDefault() {
  if (loaded()) return true;
  if (triedDefault_) return false;
  triedDefault_ = true;
  const Baked& baked = DefaultAtlas();
  atlas_ = baked.atlas;
  overlay_ = nullptr;
  texture_ = 0;
  if (!baked.error.empty()) Log::Error(baked.error);
  return loaded();
}

uint32_t UiFont::Texture(Overlay& overlay) {
  if (!loaded()) return 0;
  if (overlay_ != &overlay || texture_ == 0) {
    texture_ = overlay.CreateCoverageTexture(atlas_->width, atlas_->height, atlas_->coverage.data());
    overlay_ = &overlay;
  }
  return texture_;
}

const UiFont::Bake& UiFont::BakeFor(float pixelSize) const {
  for (const Bake& b : atlas_->bakes)
    if (b.pixelSize >= pixelSize * 0.95f) return b;  // a touch of shrinking still reads crisp
  return atlas_->bakes.back();
}

const UiFont::Glyph& UiFont::GlyphOf(const Bake& bake, char c) {
  int index = static_cast<unsigned char>(c) - kFirstChar;
  if (index < 0 || index >= kCharCount) index = '?' - kFirstChar;
  return bake.glyphs[static_cast<size_t>(index)];
}
