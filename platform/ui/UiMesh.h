#pragma once
// Builds the interface's triangles for the overlay: takes canvas-unit positions, turns them
// into window pixels, clips them against the current clip rectangle (scroll views, fills) and
// hands them to the overlay in texture runs. Its buffers are kept between frames, so drawing
// the interface allocates nothing once it has warmed up.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Overlay.h"
#include "platform/ui/UiRect.h"

class Canvas;

struct UiVertex {
  glm::vec2 position;  // canvas units
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec4 outlineColor{0.0f};  // text only, as in OverlayVertex
  float outlineWidth = 0.0f;     // texels of the font's atlas
};

// The ring round a glyph (text only): its colour and width in texels of the font's atlas.
struct UiOutline {
  glm::vec4 color{0.0f};
  float width = 0.0f;
};

class UiMesh {
 public:
  void Begin(Overlay& overlay, const Canvas& canvas);
  void End();  // flushes what is pending

  // Clip rectangles in window pixels; Push intersects with the one in force.
  void PushClip(const UiRect& screen);
  void PopClip();
  const UiRect& clip() const { return clips_.back(); }
  glm::vec2 ToScreen(glm::vec2 canvasPoint) const;
  UiRect ToScreen(const UiRect& canvasRect) const;

  void Triangle(uint32_t texture, const UiVertex& a, const UiVertex& b, const UiVertex& c);
  // An axis-aligned quad in canvas units with uv running from uvMin at `min` to uvMax at `max`.
  void Quad(uint32_t texture, const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
            const UiOutline& outline = {});

 private:
  void Emit(uint32_t texture, const OverlayVertex& a, const OverlayVertex& b, const OverlayVertex& c);
  void Flush();

  Overlay* overlay_ = nullptr;            // where triangles go this frame
  float scale_ = 1.0f;                    // pixels per canvas unit
  float screenHeight_ = 0.0f;             // for the y flip
  uint32_t texture_ = 0;                  // texture of the pending run
  std::vector<OverlayVertex> pending_;    // triangles of one texture run
  std::vector<UiRect> clips_;             // stack; the bottom one is the whole window
};
