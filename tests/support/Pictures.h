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
#include "content/MatchmakingPanel.h"
#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/PictureQuality.h"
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
inline std::unique_ptr<Window> OpenPictureWindow(int width, int height, bool depthBuffer = true) {
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.depthBuffer = depthBuffer;
  options.resizable = false;
  return Window::Open(options);
}

// Adds the 2-D overlay and, last, the GL renderer to the world; null when GL will not start.
inline GlRenderer* AddPictureRenderer(World& world, Window& window) {
  auto gl = GlRenderer::Create(window, PictureQuality::ForLevel(2));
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

// The game as the program opens it, for the tests that look at it: an empty store, the
// shipped data, the game's backends and scenes. `OpenGame` stops before the first scene (the
// menu and ad tests load their own, some of them with no window at all); `OpenMission` also
// chooses a level as the menu does and loads its environment; `OpenTeamMatch` does so for the
// team match.
class MissionPictureWorld : public testing::Test {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  struct Opening {
    glm::ivec2 size{kWidth, kHeight};
    bool window = true;     // false: the null backends of a headless run
    bool autoplay = false;  // as `--autoplay`: nobody sits in front of the run
  };

  // Call from SetUp or the test; `line` keeps the command line the game was opened with.
  void OpenGame(const Opening& opening) {
    GameSpeed::Restore();
    Random::Seed(1);
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    files.LoadFolder(Paths::Data());
    catalog = std::make_unique<ProgressCatalog>(files);
    line = CommandLine{};
    line.width = opening.size.x;
    line.height = opening.size.y;
    line.headless = !opening.window;
    line.autoplay = opening.autoplay;
    if (opening.window) {
      window = OpenWindow(line);
      ASSERT_NE(window, nullptr);
    }
    world = std::make_unique<World>();
    renderer = dynamic_cast<GlRenderer*>(&AddBackends(*world, line, window.get()));
    if (opening.window) {
      ASSERT_NE(renderer, nullptr);
    }
    RegisterGameScenes(*world, *catalog, files);
  }
  // Without `weapon` the selection keeps its own.
  void OpenMission(const std::string& levelId, std::optional<WeaponName> weapon = std::nullopt, glm::ivec2 size = {kWidth, kHeight}) {
    OpenGame({size});
    if (HasFatalFailure()) return;
    StartLevel(levelId, weapon);
  }
  void OpenTeamMatch() {
    OpenGame({});
    if (HasFatalFailure()) return;
    const LevelDataFile* match = FindTeamMatchLevel(*catalog);
    ASSERT_NE(match, nullptr);
    StartLevel(match->id);
  }
  // Chooses the level (and weapon) as the menu does and loads its environment.
  void StartLevel(const std::string& levelId, std::optional<WeaponName> weapon = std::nullopt) {
    LevelDataFile* level = catalog->FindLevel(levelId);
    ASSERT_NE(level, nullptr) << levelId;
    catalog->selection().selectedLevel = level;
    if (weapon) catalog->selection().selectedGun = catalog->FindWeapon(*weapon);
    ASSERT_TRUE(world->LoadScene(NameOf(level->environment)));
  }
  void TearDown() override {
    world.reset();  // before the window its renderer draws into
    window.reset();
    SavedState::SetCurrent(nullptr);
    GameSpeed::Restore();
  }
  // Whole frames of 1/60 s, rounded: the same count on every machine.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) world->Frame(1.0 / 60);
  }
  // Saves what the window shows after one more frame and gives it back to look at.
  const ScreenImage& Shot(const char* name) {
    EXPECT_TRUE(renderer->RequestScreenshot(ShotPath(name)));
    world->Frame(1.0 / 60);
    return renderer->lastCapture();
  }

  CommandLine line;
  std::unique_ptr<SavedState> store;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> catalog;
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  GlRenderer* renderer = nullptr;
};
