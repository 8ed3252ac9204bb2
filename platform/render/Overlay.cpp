#include "platform/render/Overlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

Overlay::Overlay() {
  const uint8_t white[4] = {255, 255, 255, 255};
  CreateTexture(1, 1, white);
}

uint32_t Overlay::CreateTexture(int width, int height, const uint8_t* rgba) {
  textures_.emplace_back();
  const auto id = static_cast<uint32_t>(textures_.size() - 1);
  UpdateTexture(id, width, height, rgba);
  return id;
}

void Overlay::UpdateTexture(uint32_t id, int width, int height, const uint8_t* rgba) {
  if (id >= textures_.size()) return;
  OverlayTexture& t = textures_[id];
  t.width = width;
  t.height = height;
  t.channels = 4;
  t.pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  ++t.version;
}

uint32_t Overlay::CreateTextTexture(int width, int height, std::shared_ptr<const std::vector<uint8_t>> texels) {
  OverlayTexture& t = textures_.emplace_back();
  t.width = width;
  t.height = height;
  t.channels = 2;
  t.text = std::move(texels);
  return static_cast<uint32_t>(textures_.size() - 1);
}

const OverlayTexture* Overlay::texture(uint32_t id) const {
  return id < textures_.size() ? &textures_[id] : nullptr;
}

bool Overlay::Bounds::Meets(const Bounds& other) const {
  // A pixel whose centre lies within half a pixel of both boxes may belong to both: a
  // whole pixel of slack keeps the test on the safe side.
  constexpr float kSlack = 1.0f;
  return min.x < other.max.x + kSlack && other.min.x < max.x + kSlack && min.y < other.max.y + kSlack &&
         other.min.y < max.y + kSlack;
}

void Overlay::AddTriangles(uint32_t texture, const OverlayVertex* vertices, size_t count) {
  if (count == 0) return;
  Bounds box{vertices[0].position, vertices[0].position};
  for (size_t i = 1; i < count; ++i) {
    box.min = glm::min(box.min, vertices[i].position);
    box.max = glm::max(box.max, vertices[i].position);
  }
  // Blending makes order matter only where pieces overlap: these triangles may join an earlier
  // batch of their texture, drawn before the batches added since, when none of those touches
  // them. Fewer batches are fewer draws and fewer program and texture changes.
  size_t into = used_;
  for (size_t b = used_; b-- > 0 && used_ - b <= kLookBack;) {
    if (batches_[b].texture == texture) {
      into = b;
      break;
    }
    const BatchBounds& other = bounds_[b];
    if (!other.all.Meets(box)) continue;
    if (std::any_of(other.calls.begin(), other.calls.end(), [&](const Bounds& call) { return call.Meets(box); })) break;
  }
  if (into == used_) {
    if (used_ == batches_.size()) {
      batches_.emplace_back();
      bounds_.emplace_back();
    }
    batches_[used_].texture = texture;
    batches_[used_].vertices.clear();
    bounds_[used_].all = box;
    bounds_[used_].calls.clear();
    ++used_;
  }
  auto& out = batches_[into].vertices;
  out.insert(out.end(), vertices, vertices + count);
  BatchBounds& bounds = bounds_[into];
  bounds.all = {glm::min(bounds.all.min, box.min), glm::max(bounds.all.max, box.max)};
  bounds.calls.push_back(box);
}

void Overlay::Clear() {
  for (size_t i = 0; i < used_; ++i) {
    batches_[i].vertices.clear();
    bounds_[i].calls.clear();
  }
  used_ = 0;
}

void Overlay::AddQuad(uint32_t texture, glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin, glm::vec2 uvMax) {
  const OverlayVertex v[6] = {
      {{min.x, min.y}, {uvMin.x, uvMin.y}, color}, {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
      {{max.x, max.y}, {uvMax.x, uvMax.y}, color}, {{min.x, min.y}, {uvMin.x, uvMin.y}, color},
      {{max.x, max.y}, {uvMax.x, uvMax.y}, color}, {{min.x, max.y}, {uvMin.x, uvMax.y}, color},
  };
  AddTriangles(texture, v, 6);
}

namespace {
// Whether the six vertices from `v` are one plain rectangle of one colour over the whole window.
bool FullWindowRect(const OverlayVertex* v, glm::vec2 screen) {
  glm::vec2 lo = v[0].position, hi = v[0].position;
  for (int i = 0; i < 6; ++i) {
    if (v[i].color != v[0].color) return false;
    lo = glm::min(lo, v[i].position);
    hi = glm::max(hi, v[i].position);
  }
  constexpr float kSlack = 0.5f;  // pixels: canvas units turned to pixels round a little
  if (lo.x > kSlack || lo.y > kSlack || hi.x < screen.x - kSlack || hi.y < screen.y - kSlack) return false;
  // Every corner on the box's corners, and the two triangles together as large as the box.
  double area = 0;
  for (int t = 0; t < 6; t += 3) {
    const glm::vec2 a = v[t].position, b = v[t + 1].position, c = v[t + 2].position;
    area += std::abs(static_cast<double>((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y))) * 0.5;
  }
  for (int i = 0; i < 6; ++i) {
    const glm::vec2 p = v[i].position;
    if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false;
  }
  const glm::vec2 box = hi - lo;
  return std::abs(area - static_cast<double>(box.x) * static_cast<double>(box.y)) <= 1.0;
}
}  // namespace

std::optional<OverlayCover> Overlay::Cover(glm::vec2 screen) const {
  constexpr float kUnseen = 1.5f / 255.0f;
  float through = 1.0f;  // the share of what lies beneath that still shows
  for (size_t b = used_; b-- > 0;) {
    const OverlayBatch& batch = batches_[b];
    if (batch.texture != 0) continue;
    const std::vector<OverlayVertex>& v = batch.vertices;
    for (size_t end = v.size() - v.size() % 3; end >= 6; end -= 3) {
      if (!FullWindowRect(&v[end - 6], screen)) continue;
      const glm::vec4 c = v[end - 6].color;
      through *= 1.0f - std::clamp(c.a, 0.0f, 1.0f);
      if (through <= kUnseen) return OverlayCover{b, end, {glm::vec3(c) * std::clamp(c.a, 0.0f, 1.0f), 1.0f}};
      end -= 3;  // both of its triangles are spent
    }
  }
  return std::nullopt;
}
