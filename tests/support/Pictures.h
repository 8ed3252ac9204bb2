#pragma once
// What every picture test needs: a fixed-size window with the GL renderer drawing a world
// into it, and the file a picture is saved to (SCOPELINE_SHOT_DIR when set, else the temporary
// folder) so a person can look at it afterwards. Picture tests skip without a display.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/Window.h"
#include "platform/engine/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Overlay.h"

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
