#pragma once
// A world with physics and the shipped designer data, with the mission scenes registered the way
// the program registers them: pick a level by id, load its environment and step the clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/WorldScenes.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

class GameWorld : public testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  GameWorld() {
    GameSpeed::Restore();
    Random::Seed(7);
    SavedState::SetCurrent(store.get());
    world.AddSystem(std::make_unique<PhysicsWorld>());
    files.LoadFolder(Paths::Data());
    progress = std::make_unique<ProgressCatalog>(files);
  }
  ~GameWorld() override {
    GameSpeed::Restore();
    SavedState::SetCurrent(nullptr);
  }

  void Register() { RegisterWorldScenes(world, *progress, files); }

  // The menu's hand-off: store the level, load its environment as the only scene.
  void StartLevel(const std::string& id) {
    LevelDataFile* level = progress->FindLevel(id);
    ASSERT_NE(level, nullptr) << id;
    progress->selection().selectedLevel = level;
    ASSERT_TRUE(world.LoadScene(NameOf(level->environment)));
  }

  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(kStep);
  }

  std::vector<std::string> LoadedScenes() const {
    std::vector<std::string> names;
    for (int i = 0; i < world.sceneCount(); ++i) names.push_back(world.GetSceneAt(i).name());
    return names;
  }

  // Each test starts from an empty store of its own, as a fresh install would.
  std::unique_ptr<SavedState> store = SavedState::InMemory();
  World world;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> progress;
};
