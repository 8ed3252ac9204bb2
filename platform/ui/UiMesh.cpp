/*
 * Turns canvas-unit shapes into clipped window-pixel triangles and batches them by texture. Quad
 * splits into two calls of Triangle, which converts the corners and passes them to Emit; Emit
 * drops, keeps or cuts each triangle against the top clip and appends the result to the pending
 * run. The run goes to the overlay when the texture changes or at End. Drawing belongs between
 * Begin and End: Begin sets the scale and height every conversion uses, and without an overlay
 * Emit does nothing.
 */
#include "platform/ui/UiMesh.h"

#include <array>

#include "platform/ui/Canvas.h"

void UiMesh::Begin(Overlay& overlay, const Canvas& canvas) {
  overlay_ = &overlay;
  scale_ = canvas.scaleFactor();
  screenHeight_ = static_cast<float>(canvas.screenSize().y);
  texture_ = 0;
  pending_.clear();
  clips_.clear();
  clips_.push_back({{0, 0}, glm::vec2(canvas.screenSize())});
}

void UiMesh::End() {
  Flush();
  overlay_ = nullptr;
}

void UiMesh::PushClip(const UiRect& screen) { clips_.push_back(UiRect::Intersect(clips_.back(), screen)); }

void UiMesh::PopClip() {
  // The window's own rectangle stays at the bottom, so one pop too many still leaves Emit a clip
  // to read.
  if (clips_.size() > 1) clips_.pop_back();
}

glm::vec2 UiMesh::ToScreen(glm::vec2 p) const { return {p.x * scale_, screenHeight_ - p.y * scale_}; }

UiRect UiMesh::ToScreen(const UiRect& r) const {
  // The y flip swaps bottom and top, so the corners are sorted again: at scale 2 in a window 1000
  // high, y 100..200 becomes 800..600.
  const glm::vec2 a = ToScreen(r.min), b = ToScreen(r.max);
  return {glm::min(a, b), glm::max(a, b)};
}

void UiMesh::Flush() {
  if (!overlay_ || pending_.empty()) return;
  overlay_->AddTriangles(texture_, pending_.data(), pending_.size());
  pending_.clear();
}

namespace {

using Polygon = std::array<OverlayVertex, 9>;  // a triangle clipped by four edges has at most 7 corners

OverlayVertex Lerp(const OverlayVertex& a, const OverlayVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.color + (b.color - a.color) * t,
          a.outlineColor + (b.outlineColor - a.outlineColor) * t, a.outlineWidth + (b.outlineWidth - a.outlineWidth) * t};
}

// Keeps the part of the polygon where sign * (p[axis] - limit) <= 0.
int ClipEdge(const Polygon& in, int count, Polygon& out, int axis, float limit, float sign) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const OverlayVertex& a = in[static_cast<size_t>(i)];
    const OverlayVertex& b = in[static_cast<size_t>((i + 1) % count)];
    const float da = sign * (a.position[axis] - limit);
    const float db = sign * (b.position[axis] - limit);
    if (da <= 0) out[static_cast<size_t>(n++)] = a;
    // A corner exactly on the limit is kept above and adds no crossing, so it is not doubled. With
    // da = -2 and db = 6 the cut lies at t = 0.25.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out[static_cast<size_t>(n++)] = Lerp(a, b, da / (da - db));
  }
  return n;
}

}  // namespace

void UiMesh::Emit(uint32_t texture, const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c) {
  if (!overlay_) return;
  if (texture != texture_) {
    // The pending triangles belong to the old texture, so they must leave before `texture_`
    // changes.
    Flush();
    texture_ = texture;
  }
  const UiRect& clip = clips_.back();
  const glm::vec2 lo = glm::min(a.position, glm::min(b.position, c.position));
  const glm::vec2 hi = glm::max(a.position, glm::max(b.position, c.position));
  if (hi.x <= clip.min.x || hi.y <= clip.min.y || lo.x >= clip.max.x || lo.y >= clip.max.y) return;
  if (clip.Contains(lo) && clip.Contains(hi)) {
    pending_.push_back(a);
    pending_.push_back(b);
    pending_.push_back(c);
    return;
  }
  // The two buffers take turns as input and output; after four passes the result is back in `p`.
  Polygon p{a, b, c}, q{};
  int n = 3;
  n = ClipEdge(p, n, q, 0, clip.min.x, -1.0f);
  n = ClipEdge(q, n, p, 0, clip.max.x, 1.0f);
  n = ClipEdge(p, n, q, 1, clip.min.y, -1.0f);
  n = ClipEdge(q, n, p, 1, clip.max.y, 1.0f);
  // The clipped shape is convex, so a fan from its first corner fills it: 5 corners give 3
  // triangles, fewer than 3 give none.
  for (int i = 1; i + 1 < n; ++i) {
    pending_.push_back(p[0]);
    pending_.push_back(p[static_cast<size_t>(i)]);
    pending_.push_back(p[static_cast<size_t>(i + 1)]);
  }
}

void UiMesh::Triangle(uint32_t texture, const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  Emit(texture, {ToScreen(a.position), a.uv, a.color, a.outlineColor, a.outlineWidth},
       {ToScreen(b.position), b.uv, b.color, b.outlineColor, b.outlineWidth},
       {ToScreen(c.position), c.uv, c.color, c.outlineColor, c.outlineWidth});
}

void UiMesh::Quad(uint32_t texture, const UiRect& r, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                  const UiOutline& outline) {
  const glm::vec4& oc = outline.color;
  const float ow = outline.width;
  const UiVertex v00{r.min, uvMin, color, oc, ow}, v10{{r.max.x, r.min.y}, {uvMax.x, uvMin.y}, color, oc, ow};
  const UiVertex v11{r.max, uvMax, color, oc, ow}, v01{{r.min.x, r.max.y}, {uvMin.x, uvMax.y}, color, oc, ow};
  Triangle(texture, v00, v10, v11);
  Triangle(texture, v00, v11, v01);
}
