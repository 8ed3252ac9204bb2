#include "platform/render/Overlay.h"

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

void Overlay::AddTriangles(uint32_t texture, const OverlayVertex* vertices, size_t count) {
  if (used_ == 0 || batches_[used_ - 1].texture != texture) {
    if (used_ == batches_.size()) batches_.emplace_back();
    batches_[used_].texture = texture;
    batches_[used_].vertices.clear();
    ++used_;
  }
  auto& out = batches_[used_ - 1].vertices;
  out.insert(out.end(), vertices, vertices + count);
}

void Overlay::Clear() {
  for (size_t i = 0; i < used_; ++i) batches_[i].vertices.clear();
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
