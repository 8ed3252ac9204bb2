#pragma once
// Draws the world with OpenGL ES 3 into the game window at the end of every frame, in passes:
// the world (each enabled camera in depth order: lit flat-shaded meshes in fog, the sky, tracers
// and particles) at the quality level's resolution, its upscale onto the window, then the
// overlay at full resolution, then presents. Meshes and overlay textures are uploaded on first use and
// again when they change. Made only through Create, which needs the window's context current.
#include <memory>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/ScreenImage.h"

class Camera;
class Window;
struct PictureQuality;

class GlRenderer : public Renderer {
 public:
  // Nothing (with a log line) when the shaders cannot be built on this GL. The programs
  // `startQuality` draws with are built here, before any scene loads (see Gpu::Build).
  static std::unique_ptr<GlRenderer> Create(Window& window, const PictureQuality& startQuality);
  ~GlRenderer() override;

  bool RequestScreenshot(const std::string& pngPath) override;
  void CaptureNextFrame() { captureRequested_ = true; }  // into lastCapture(), no file
  const ScreenImage& lastCapture() const { return lastCapture_; }

  void EndOfFrame(World& world) override;  // draw, capture if asked, present, clear the overlay
  // A picture test that plays a long stretch to reach its moment draws only the frames it reads
  // back; the game runs the same either way, since nothing in it depends on what was drawn.
  void DrawOnlyCaptures(bool on) { drawOnlyCaptures_ = on; }

  struct Gpu;                              // GL objects; kept out of this header
  GlRenderer(Window& window, std::unique_ptr<Gpu> gpu);

 private:
  void DrawFrame(World& world);
  void DrawWorld(World& world, const std::vector<Camera*>& cameras, unsigned target, glm::ivec2 size,
                 const PictureQuality& quality);
  void Capture();

  Window& window_;                         // where frames are drawn and presented
  std::unique_ptr<Gpu> gpu_;               // programs, buffers, uploaded meshes and textures
  bool captureRequested_ = false;          // read the next frame back
  bool drawOnlyCaptures_ = false;          // skip the frames nobody reads back
  std::string pendingPng_;                 // and save it here, if set
  ScreenImage lastCapture_;                // the last frame read back
};
