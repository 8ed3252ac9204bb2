/*
 * Adds the chosen level's mode scene at start, after comparing its name with those of the loaded
 * scenes.
 */
#include "mission/LevelSceneLoader.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

namespace {
const LevelDataFile* SelectedLevel(const MenueSelectionStats* stats) { return stats ? stats->selectedLevel : nullptr; }
}  // namespace

bool LevelSceneLoader::CheckIfsceneAlreadyLoaded() const {
  const LevelDataFile* level = SelectedLevel(menueStats);
  // False here means no selection, not a scene waiting to be added, which is why OnStarted tests
  // the selection itself first.
  if (!level) return false;
  const std::string modeScene = NameOf(level->modeType);
  for (int i = 0; i < world().sceneCount(); ++i)
    if (world().GetSceneAt(i).name() == modeScene) return true;
  return false;
}

void LevelSceneLoader::OnStarted() {
  const LevelDataFile* level = SelectedLevel(menueStats);
  if (!level) {
    Log::Error("LevelSceneLoader on '" + gameObject().name + "' has no selected level; no mode scene is added");
    return;
  }
  // Without this test an additive load would stack a second copy of the mode scene.
  if (CheckIfsceneAlreadyLoaded()) return;
  world().LoadScene(NameOf(level->modeType), LoadMode::Additive);
}
