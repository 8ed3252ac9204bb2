#include "platform/ui/UiFont.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // our own copy, so another folder baking fonts cannot clash with it
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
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
  std::vector<unsigned char> alpha(static_cast<size_t>(kWidth * kHeight), 0);
  std::vector<std::array<stbtt_packedchar, kCharCount>> packed(kBakedSizes.size());
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, alpha.data(), kWidth, kHeight, 0, kGlyphPadding, nullptr)) {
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
  // The packer leaves kGlyphPadding empty texels below the lowest glyph too, for its ring.
  height = std::min(kHeight, height + kGlyphPadding);
  alpha.resize(static_cast<size_t>(kWidth) * static_cast<size_t>(height));
  auto texels = std::make_shared<std::vector<uint8_t>>();
  BakeNearness(alpha, kWidth, height, *texels);
  atlas->texels = std::move(texels);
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
    texture_ = overlay.CreateTextTexture(atlas_->width, atlas_->height, atlas_->texels);
    overlay_ = &overlay;
  }
  return texture_;
}

glm::ivec2 UiFont::atlasSize() const { return atlas_ ? glm::ivec2(atlas_->width, atlas_->height) : glm::ivec2(0); }

// Nearness is the distance from a texel to the glyph's edge, taking the edge of a partly
// covered texel to lie (0.5 - coverage) texels from its centre. Each texel keeps the covered
// texel nearest to it found so far; two sweeps (down and to both sides, then up and to both
// sides) hand those on between neighbours, which is close to exact at the few texels an
// outline reaches. Texels already further than the reach hand nothing on.
void UiFont::BakeNearness(const std::vector<uint8_t>& coverage, int width, int height, std::vector<uint8_t>& out) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  constexpr float kFar = 1e9f;
  constexpr float kHandsOn = kOutlineReach + 1.5f;  // a texel this far cannot bring a neighbour within reach
  std::vector<int32_t> nearest(count, -1);
  std::vector<float> distance(count, kFar);
  for (size_t i = 0; i < count; ++i)
    if (coverage[i] > 0) {
      nearest[i] = static_cast<int32_t>(i);
      distance[i] = 0.5f - static_cast<float>(coverage[i]) / 255.0f;
    }
  const auto take = [&](int x, int y, int dx, int dy) {
    const int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
    const size_t from = static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx);
    if (distance[from] > kHandsOn) return;
    const int32_t seed = nearest[from];
    const float sx = static_cast<float>(seed % width - x), sy = static_cast<float>(seed / width - y);
    const float d = std::sqrt(sx * sx + sy * sy) + 0.5f - static_cast<float>(coverage[static_cast<size_t>(seed)]) / 255.0f;
    const size_t to = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    if (d < distance[to]) {
      distance[to] = d;
      nearest[to] = seed;
    }
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      take(x, y, -1, 0);
      take(x, y, -1, -1);
      take(x, y, 0, -1);
      take(x, y, 1, -1);
    }
    for (int x = width - 1; x >= 0; --x) take(x, y, 1, 0);
  }
  for (int y = height - 1; y >= 0; --y) {
    for (int x = width - 1; x >= 0; --x) {
      take(x, y, 1, 0);
      take(x, y, 1, 1);
      take(x, y, 0, 1);
      take(x, y, -1, 1);
    }
    for (int x = 0; x < width; ++x) take(x, y, -1, 0);
  }
  out.resize(count * 2);
  for (size_t i = 0; i < count; ++i) {
    const float d = std::clamp(distance[i], 0.0f, kOutlineReach);
    out[i * 2] = coverage[i];
    out[i * 2 + 1] = static_cast<uint8_t>(std::lround(255.0f * (1.0f - d / kOutlineReach)));
  }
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
