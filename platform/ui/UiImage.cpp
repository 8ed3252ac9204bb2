#include "platform/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/PortableMath.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSprites.h"

namespace {
constexpr float kPi = 3.14159265f;
}

UiRect UiImage::FilledRect(const UiRect& rect) const {
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  UiRect r = rect;
  const glm::vec2 size = rect.size();
  if (fillMethod == FillMethod::Horizontal) {
    if (fillOrigin == 0) r.max.x = rect.min.x + size.x * f;
    else r.min.x = rect.max.x - size.x * f;
  } else if (fillMethod == FillMethod::Vertical) {
    if (fillOrigin == 0) r.max.y = rect.min.y + size.y * f;
    else r.min.y = rect.max.y - size.y * f;
  }
  return r;
}

void UiImage::Draw(UiDrawContext& ctx, const UiPlacement& placement, float opacity) {
  const glm::vec4 c = shownColor(opacity);
  if (c.a <= 0.0f) return;
  const UiRect rect = placement.canvasRect();
  const float radius = cornerRadius * std::min(std::abs(placement.scale.x), std::abs(placement.scale.y));
  switch (fillMethod) {
    case FillMethod::None:
      DrawBody(ctx, rect, radius, c);
      return;
    case FillMethod::Radial360:
      DrawRadial(ctx, rect, c);
      return;
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      if (fillAmount <= 0.0f) return;
      // The fill is a clip of the whole picture, so rounded ends and icons are cut, not squeezed.
      ctx.mesh.PushClip(ctx.mesh.ToScreen(FilledRect(rect)));
      DrawBody(ctx, rect, radius, c);
      ctx.mesh.PopClip();
      return;
    }
  }
}

UiRect UiImage::SpriteRect(const UiRect& rect) const {
  if (!preserveAspect) return rect;
  const glm::vec2 size = rect.size();
  const float side = std::min(size.x, size.y);
  const glm::vec2 c = rect.center();
  return {c - glm::vec2(side * 0.5f), c + glm::vec2(side * 0.5f)};
}

void UiImage::DrawBody(UiDrawContext& ctx, const UiRect& rect, float radius, const glm::vec4& color) const {
  if (sprite != UiIcon::None) {
    glm::vec2 topLeft, bottomRight;
    ctx.sprites.IconUv(sprite, topLeft, bottomRight);
    // Canvas y runs up and the atlas is stored top row first.
    ctx.mesh.Quad(ctx.sprites.Texture(ctx.overlay), SpriteRect(rect), {topLeft.x, bottomRight.y}, {bottomRight.x, topLeft.y}, color);
    return;
  }
  if (radius > 0.0f) {
    DrawRounded(ctx, rect, radius, color);
    return;
  }
  ctx.mesh.Quad(0, rect, {0, 0}, {1, 1}, color);
}

void UiImage::DrawRounded(UiDrawContext& ctx, const UiRect& rect, float radius, const glm::vec4& color) const {
  const glm::vec2 size = rect.size();
  const float r = std::min(radius, 0.5f * std::min(size.x, size.y));
  glm::vec2 t0, t1;
  ctx.sprites.DiscUv(t0, t1);
  const glm::vec2 mid = (t0 + t1) * 0.5f;
  const uint32_t tex = ctx.sprites.Texture(ctx.overlay);
  // Nine pieces: the corners show quarters of the soft disc, the edges its profile, the middle
  // its solid centre. uv runs top-down in the atlas, so canvas bottom maps to the disc's bottom.
  const float xs[4] = {rect.min.x, rect.min.x + r, rect.max.x - r, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + r, rect.max.y - r, rect.max.y};
  const float us[4] = {t0.x, mid.x, mid.x, t1.x};
  const float vs[4] = {t1.y, mid.y, mid.y, t0.y};
  // The middle reads only the disc's opaque white centre, so its colour alone is the same
  // picture (a software renderer may round it a step in 255 the other way) without reading the
  // texture, which is most of what a panel's pixels cost there. It goes first: the eight pieces
  // round it do not overlap it and share one run of the texture.
  const UiRect middle{{xs[1], ys[1]}, {xs[2], ys[2]}};
  if (!middle.empty()) ctx.mesh.Quad(0, middle, {0, 0}, {1, 1}, color);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1) continue;
      const UiRect piece{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}};
      if (piece.empty()) continue;
      ctx.mesh.Quad(tex, piece, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
    }
}

void UiImage::DrawRadial(UiDrawContext& ctx, const UiRect& rect, const glm::vec4& color) const {
  const float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0.0f) return;
  const glm::vec2 c = rect.center();
  const glm::vec2 half = rect.size() * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  uint32_t tex = 0;
  glm::vec2 uvLow{0, 0}, uvHigh{1, 1};  // uv at the rect's min and max corners
  if (sprite != UiIcon::None) {
    glm::vec2 topLeft, bottomRight;
    ctx.sprites.IconUv(sprite, topLeft, bottomRight);
    tex = ctx.sprites.Texture(ctx.overlay);
    uvLow = {topLeft.x, bottomRight.y};
    uvHigh = {bottomRight.x, topLeft.y};
  }
  const float start = static_cast<float>(std::clamp(fillOrigin, 0, 3)) * 0.5f * kPi;
  const float dir = fillClockwise ? 1.0f : -1.0f;
  // A direction measured clockwise from straight up, and the point where it leaves the rect.
  auto edge = [&](float angle) {
    const float a = start + dir * angle;
    const glm::vec2 d{Portable::Sin(a), Portable::Cos(a)};
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
  };
  auto vertex = [&](glm::vec2 p) {
    const glm::vec2 t = (p - rect.min) / (rect.max - rect.min);
    return UiVertex{p, uvLow + (uvHigh - uvLow) * t, color};
  };
  // Between two corners the rect's edge is straight, so one triangle per stretch is exact:
  // cut the sweep at every corner it passes.
  const float sweep = f * 2.0f * kPi;
  std::array<float, 6> cuts{};
  int n = 0;
  cuts[static_cast<size_t>(n++)] = 0.0f;
  std::array<float, 4> corners{};
  const glm::vec2 cornerPoints[4] = {{half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}, {-half.x, half.y}};
  for (size_t i = 0; i < 4; ++i) {
    // Measured from the sweep's start, in the sweep's direction.
    float rel = std::fmod(dir * (Portable::Atan2(cornerPoints[i].x, cornerPoints[i].y) - start), 2.0f * kPi);
    if (rel < 0) rel += 2.0f * kPi;
    corners[i] = rel;
  }
  std::sort(corners.begin(), corners.end());
  for (const float at : corners)
    if (at > 1e-6f && at < sweep) cuts[static_cast<size_t>(n++)] = at;
  cuts[static_cast<size_t>(n++)] = sweep;
  const UiVertex centre = vertex(c);
  for (int i = 0; i + 1 < n; ++i)
    ctx.mesh.Triangle(tex, centre, vertex(edge(cuts[static_cast<size_t>(i)])), vertex(edge(cuts[static_cast<size_t>(i + 1)])));
}
