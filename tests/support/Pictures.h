#pragma once
// What every picture test needs: a fixed-size window with the GL renderer drawing a world
// into it, and the file a picture is saved to (SCOPELINE_SHOT_DIR when set, else the temporary
// folder) so a person can look at it afterwards. Picture tests skip without a display.
#include <cstdlib>
#include <glm/glm.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/GameScenes.h"
#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/ScreenImage.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "types/WeaponName.h"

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

// A mission in a real window, as the program opens it: an empty store, the shipped data, the
// level (and weapon) chosen as the menu chooses them, the game's backends and scenes, and the
// level's environment loaded. The picture tests of missions build on it.
class MissionPictureWorld : public testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  // Call from SetUp; without `weapon` the selection keeps its own.
  void OpenMission(const std::string& levelId, std::optional<WeaponName> weapon = std::nullopt, glm::ivec2 size = {kWidth, kHeight}) {
    GameSpeed::Restore();
    Random::Seed(1);
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    files.LoadFolder(Paths::Data());
    catalog = std::make_unique<ProgressCatalog>(files);
    LevelDataFile* level = catalog->FindLevel(levelId);
    ASSERT_NE(level, nullptr) << levelId;
    catalog->selection().selectedLevel = level;
    if (weapon) catalog->selection().selectedGun = catalog->FindWeapon(*weapon);
    CommandLine line;
    line.width = size.x;
    line.height = size.y;
    window = OpenWindow(line);
    ASSERT_NE(window, nullptr);
    world = std::make_unique<World>();
    renderer = dynamic_cast<GlRenderer*>(&AddBackends(*world, line, window.get()));
    ASSERT_NE(renderer, nullptr);
    RegisterGameScenes(*world, *catalog, files);
    ASSERT_TRUE(world->LoadScene(NameOf(level->environment)));
  }
  void TearDown() override {
    world.reset();  // before the window its renderer draws into
    window.reset();
    SavedState::SetCurrent(nullptr);
    GameSpeed::Restore();
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) world->Frame(1.0 / 60);
  }
  // Saves what the window shows after one more frame and gives it back to look at.
  const ScreenImage& Shot(const char* name) {
    EXPECT_TRUE(renderer->RequestScreenshot(ShotPath(name)));
    world->Frame(1.0 / 60);
    return renderer->lastCapture();
  }

  std::unique_ptr<SavedState> store;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> catalog;
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  GlRenderer* renderer = nullptr;
};
