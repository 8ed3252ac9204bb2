#pragma once
// What every picture test needs: a fixed-size window with the GL renderer drawing a world
// into it, and the file a picture is saved to (SCOPELINE_SHOT_DIR when set, else the temporary
// folder) so a person can look at it afterwards. Picture tests skip without a display.
#include <cstdlib>
#include <glm/glm.hpp>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/Window.h"
#include "platform/engine/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/ScreenImage.h"

inline bool HasDisplay() { return std::getenv("DISPLAY") != nullptr; }

inline std::string ShotPath(const std::string& fileName) {
  const char* folder = std::getenv("SCOPELINE_SHOT_DIR");
  return (std::filesystem::path(folder ? folder : std::filesystem::temp_directory_path()) / fileName).string();
}

// A window that keeps its size, so pixel positions mean the same on every run.
inline std::unique_ptr<Window> OpenPictureWindow(int width, int height) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.resizable = false;
  return Window::Open(options);
}

// Adds the 2-D overlay and, last, the GL renderer to the world; null when GL will not start.
inline GlRenderer* AddPictureRenderer(World& world, Window& window) {
  auto gl = GlRenderer::Create(window);
  if (!gl) return nullptr;
  GlRenderer* renderer = gl.get();
  if (!world.system<Overlay>()) world.AddSystem(std::make_unique<Overlay>());
  world.AddSystem(std::move(gl));
  return renderer;
}

// The share of pixels (0 to 1) whose colour differs by more than a few steps between two
// pictures of one size: what a test reads to know a screen changed, not only that it was saved.
inline double ChangedShare(const ScreenImage& a, const ScreenImage& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 1.0;
  size_t changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
        ++changed;
        break;
      }
  return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
}

// The share of pixels within `tolerance` steps of `color` (0 to 1 channels) in every channel.
inline double ShareOfColor(const ScreenImage& image, glm::vec4 color, int tolerance = 12) {
  if (image.rgba.empty()) return 0.0;
  size_t near = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    bool all = true;
    for (size_t c = 0; c < 3; ++c) all &= std::abs(int(image.rgba[i + c]) - int(color[int(c)] * 255.0f + 0.5f)) <= tolerance;
    near += all;
  }
  return static_cast<double>(near) / static_cast<double>(image.rgba.size() / 4);
}
