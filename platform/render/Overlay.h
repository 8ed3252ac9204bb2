#pragma once
// The 2-D layer drawn on top of every camera: textured triangles in window pixels (origin at
// the top left, y down). The interface toolkit fills it each frame; the renderer draws it and
// then clears it; headless runs simply clear it. Textures live on the CPU side here and are
// uploaded by the renderer when their version changes, so nothing here touches the GPU.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/WorldSystem.h"

struct OverlayVertex {
  glm::vec2 position;  // window pixels
  glm::vec2 uv;        // texture coordinates, 0..1
  glm::vec4 color;     // multiplied with the texture, straight alpha
  // Text only: the ring drawn round each glyph beneath its fill, and its width in texels of
  // the font's atlas (0: none).
  glm::vec4 outlineColor{0.0f};
  float outlineWidth = 0.0f;
};

struct OverlayTexture {
  int width = 1;
  int height = 1;
  // 4: RGBA. 2: text, coverage and nearness to the glyph's edge a texel (the font's atlas),
  // drawn in the vertex's colour with its ring.
  int channels = 4;
  // Nearness 0 lies this many texels out from the glyph's edge; 255 is on the edge.
  static constexpr float kTextReach = 5.0f;
  std::vector<uint8_t> pixels;                      // RGBA: width * height * 4 bytes
  std::shared_ptr<const std::vector<uint8_t>> text;  // text: width * height * 2 bytes, not copied
  uint32_t version = 1;       // bumped on every change, so the renderer knows to upload again
  const uint8_t* data() const { return text ? text->data() : pixels.data(); }
};

// Where a frame's picture can start when full-window plain rectangles near the top of the layer
// (the dimmers behind a modal panel, stacked) let at most 1.5/255 of what lies beneath them
// show: the window cleared to the lowest of them as it looks over black, then the layer from the
// triangle after it. Neither the world nor the layer's earlier triangles could change a pixel by
// more than a step and a half in 255.
struct OverlayCover {
  size_t batch = 0;   // the first batch to draw
  size_t vertex = 0;  // its first vertex to draw
  glm::vec4 clear{0.0f, 0.0f, 0.0f, 1.0f};
};

struct OverlayBatch {
  uint32_t texture = 0;                // 0 is plain white
  std::vector<OverlayVertex> vertices; // three per triangle
};

class Overlay : public WorldSystem {
 public:
  Overlay();
  // A new texture; the id stays valid for the whole run.
  uint32_t CreateTexture(int width, int height, const uint8_t* rgba);
  void UpdateTexture(uint32_t id, int width, int height, const uint8_t* rgba);
  // The font's atlas, two bytes a texel (see OverlayTexture); the bytes are shared, not copied.
  uint32_t CreateTextTexture(int width, int height, std::shared_ptr<const std::vector<uint8_t>> texels);
  const OverlayTexture* texture(uint32_t id) const;
  uint32_t textureCount() const { return static_cast<uint32_t>(textures_.size()); }

  // Appends triangles, drawn over everything added before them that they overlap. Calls with
  // one texture share a batch: the latest batch of that texture when nothing added since then
  // overlaps them (so order can only change between pieces that share no pixel), else a new one.
  void AddTriangles(uint32_t texture, const OverlayVertex* vertices, size_t count);
  void AddQuad(uint32_t texture, glm::vec2 min, glm::vec2 max, glm::vec4 color,
               glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
  std::span<const OverlayBatch> batches() const { return {batches_.data(), used_}; }
  // This frame's cover over a window of `screen` pixels, if the layer has one.
  std::optional<OverlayCover> Cover(glm::vec2 screen) const;
  // Empties the layer but keeps every batch's storage, so a steady interface allocates nothing.
  void Clear();

  // Whether anything ever draws this layer: a headless run has nothing to show it on, so the
  // interface lays itself out for taps but builds no triangles.
  bool shown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }

  // The window's size in pixels, kept current by the window or set by headless runs.
  glm::ivec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

 private:
  // A window-pixel box round some of a batch's triangles: each call's, and the whole batch's.
  struct Bounds {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool Meets(const Bounds& other) const;
  };
  struct BatchBounds {
    Bounds all;
    std::vector<Bounds> calls;
  };
  // How many batches back a call looks for one of its texture to join: a layer's batches are
  // few once they merge, and the look stays cheap for a long list of mixed pieces.
  static constexpr size_t kLookBack = 32;

  std::vector<OverlayTexture> textures_;  // index = id; 0 is white
  std::vector<OverlayBatch> batches_;     // this frame's triangles in drawing order, then spares
  std::vector<BatchBounds> bounds_;       // by batch, beside batches_
  size_t used_ = 0;                       // batches in use this frame
  glm::ivec2 screenSize_{1280, 720};
  bool shown_ = true;
};
