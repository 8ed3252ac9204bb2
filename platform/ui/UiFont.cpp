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
  std::vector<glm::ivec4> boxes;
  for (const auto& range : packed)
    for (const stbtt_packedchar& p : range) boxes.emplace_back(p.x0, p.y0, p.x1, p.y1);
  BakeNearness(alpha, kWidth, height, boxes, *texels);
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
// covered texel to lie (0.5 - coverage) texels from its centre. Around each glyph, out to the
// reach and a texel more, each texel keeps the covered texel nearest to it found so far; two
// sweeps (down and to both sides, then up and to both sides) hand those on between neighbours,
// which is within a quarter texel of exact at the few texels an outline reaches. Where two
// glyphs' surroundings meet in the padding, the nearer edge wins. The rest stays far.
void UiFont::BakeNearness(const std::vector<uint8_t>& coverage, int width, int height, const std::vector<glm::ivec4>& boxes,
                          std::vector<uint8_t>& out) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  out.assign(count * 2, 0);
  for (size_t i = 0; i < count; ++i) out[i * 2] = coverage[i];
  constexpr float kFar = 1e9f;
  constexpr int kAround = static_cast<int>(kOutlineReach) + 1;
  struct Near {
    float x = 0, y = 0;  // the covered texel, in the glyph's surroundings
    float offset = 0;    // from its centre to the edge, texels
    float edge = kFar;   // the distance to the edge through it
  };
  std::vector<Near> near;  // one glyph's surroundings, reused
  const auto take = [](Near& to, const Near& from, float x, float y) {
    if (from.edge >= kFar) return;
    const float dx = from.x - x, dy = from.y - y;
    const float d = std::sqrt(dx * dx + dy * dy) + from.offset;
    if (d < to.edge) to = {from.x, from.y, from.offset, d};
  };
  for (const glm::ivec4& box : boxes) {
    // x0, y0, x1, y1 of the glyph, grown by the reach; one more texel on each side stays far,
    // so the sweeps need no checks at the edges.
    const int x0 = std::max(0, box.x - kAround - 1), y0 = std::max(0, box.y - kAround - 1);
    const int x1 = std::min(width, box.z + kAround + 1), y1 = std::min(height, box.w + kAround + 1);
    const int w = x1 - x0, h = y1 - y0;
    if (w < 3 || h < 3) continue;
    near.assign(static_cast<size_t>(w) * static_cast<size_t>(h), Near{});
    for (int y = box.y; y < box.w; ++y)
      for (int x = box.x; x < box.z; ++x) {
        const uint8_t c = coverage[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        if (c == 0) continue;
        const float offset = 0.5f - static_cast<float>(c) / 255.0f;
        near[static_cast<size_t>(y - y0) * static_cast<size_t>(w) + static_cast<size_t>(x - x0)] = {
            static_cast<float>(x - x0), static_cast<float>(y - y0), offset, offset};
      }
    const ptrdiff_t row = w;
    // A covered texel is its own nearest: any other lies a texel away and is no nearer the edge.
    const auto covered = [&](const Near& n, int x, int y) { return n.edge < kFar && n.x == static_cast<float>(x) && n.y == static_cast<float>(y); };
    for (int y = 1; y + 1 < h; ++y) {
      Near* line = &near[static_cast<size_t>(y) * static_cast<size_t>(w)];
      const auto fy = static_cast<float>(y);
      for (int x = 1; x + 1 < w; ++x) {
        Near& n = line[x];
        if (covered(n, x, y)) continue;
        const auto fx = static_cast<float>(x);
        take(n, line[x - 1], fx, fy);
        take(n, line[x - 1 - row], fx, fy);
        take(n, line[x - row], fx, fy);
        take(n, line[x + 1 - row], fx, fy);
      }
      for (int x = w - 2; x >= 1; --x)
        if (!covered(line[x], x, y)) take(line[x], line[x + 1], static_cast<float>(x), fy);
    }
    for (int y = h - 2; y >= 1; --y) {
      Near* line = &near[static_cast<size_t>(y) * static_cast<size_t>(w)];
      const auto fy = static_cast<float>(y);
      for (int x = w - 2; x >= 1; --x) {
        Near& n = line[x];
        if (covered(n, x, y)) continue;
        const auto fx = static_cast<float>(x);
        take(n, line[x + 1], fx, fy);
        take(n, line[x + 1 + row], fx, fy);
        take(n, line[x + row], fx, fy);
        take(n, line[x - 1 + row], fx, fy);
      }
      for (int x = 1; x + 1 < w; ++x)
        if (!covered(line[x], x, y)) take(line[x], line[x - 1], static_cast<float>(x), fy);
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const float d = std::clamp(near[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)].edge, 0.0f, kOutlineReach);
        uint8_t& kept = out[(static_cast<size_t>(y + y0) * static_cast<size_t>(width) + static_cast<size_t>(x + x0)) * 2 + 1];
        kept = std::max(kept, static_cast<uint8_t>(255.0f * (1.0f - d / kOutlineReach) + 0.5f));
      }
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
