#pragma once
// The drawing backend as the app sees it: a world system that draws every enabled camera in
// depth order and then the overlay at the end of each frame. GlRenderer draws with OpenGL ES 3
// into the window; NullRenderer (headless) draws nothing but keeps the overlay from piling up.
#include <string>

#include "platform/engine/WorldSystem.h"

struct RenderStats {
  int cameras = 0;            // cameras drawn last frame
  int meshes = 0;             // mesh draws after culling, over all cameras
  int figures = 0;            // skinned figures drawn, over all cameras
  int particles = 0;          // billboards and streaks
  int shadowCasters = 0;      // meshes and figures drawn into the sun's depth map
  int overlayTriangles = 0;   // 2-D triangles on top
  int worldPixels = 0;        // the world's picture, width times height, when drawn afresh (0 when a kept one is laid again)
  bool overlayUploaded = false;  // the overlay's triangles went up to the GPU (they changed)
  bool covered = false;       // dimmers over the whole window hid the world: it was not drawn
  int drawCalls = 0;          // every draw the GPU was asked for, overlay included
  int triangles = 0;          // every triangle those draws sent, overlay included
  int programsBuilt = 0;      // shader programs built in the frame, the first time a draw needed them
  bool compilerHeld = false;  // the shader compiler is still held after the frame (its built-ins cost memory)
};

class Renderer : public WorldSystem {
 public:
  // Saves the next drawn frame as a PNG; false (with a log line) when nothing can be drawn.
  virtual bool RequestScreenshot(const std::string& pngPath) = 0;
  const RenderStats& stats() const { return stats_; }
  // What became of the pictures asked for, as the PNG writer itself reported it.
  int screenshotsWritten() const { return screenshotsWritten_; }
  int screenshotsFailed() const { return screenshotsFailed_; }

 protected:
  RenderStats stats_;         // figures of the last frame
  int screenshotsWritten_ = 0;  // PNG files saved
  int screenshotsFailed_ = 0;   // PNG files asked for that could not be written
};
