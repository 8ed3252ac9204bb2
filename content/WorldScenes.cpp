#include "content/WorldScenes.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "content/EnvironmentCatalog.h"
#include "content/EnvironmentSceneBuilder.h"
#include "content/MissionParts.h"
#include "content/ModeSceneBuilder.h"
#include "content/NpcPrefabs.h"
#include "content/TeamMatchArena.h"
#include "content/TeamMatchScene.h"
#include "platform/engine/World.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

namespace {
// The presets of each mode, as the levels played in that mode ask for them.
std::map<ModesTypes, std::set<ControllerScene>> PresetsByMode(const ProgressCatalog& progress) {
  std::map<ModesTypes, std::set<ControllerScene>> modes;
  for (const LevelDataFile* level : progress.levels())
    if (level->modeType != ModesTypes::Multiplayer) modes[level->modeType].insert(level->controllerScene);
  return modes;
}
}  // namespace

void RegisterWorldScenes(World& world, ProgressCatalog& progress, const RecordFiles& files) {
  // Shared by every builder; lives as long as the last registered scene does.
  auto catalog = std::make_shared<const EnvironmentCatalog>(files);
  catalog->CheckLevels(progress);
  MenueSelectionStats* selection = &progress.selection();
  // The waves of every mode scene spawn these.
  if (!world.HasPrefab(NpcPrefabs::kSoldier)) NpcPrefabs::Register(world, catalog->enemies());

  for (const EnvironmentLook& look : catalog->environments()) {
    const WorldLayout* layout = catalog->FindLayout(look.layout);
    world.RegisterScene(NameOf(look.name), [catalog, &look, layout, selection](World& w, Scene&) {
      EnvironmentSceneBuilder(w, look, *layout).Build(selection);
    });
  }
  // Team matches have their own mode scene, with no level presets.
  auto teamMatch = std::make_shared<const TeamMatchData>(TeamMatchData::Load(files));
  teamMatch->CheckLevels(progress.levels(), *catalog);
  TeamMatchScene::Register(world, catalog, teamMatch, selection, &progress.wallet(), progress.weapons());
  for (const auto& byMode : PresetsByMode(progress)) {
    const ModesTypes mode = byMode.first;  // a plain name: lambdas capture it on every compiler
    std::vector<ModeSceneBuilder::Preset> list;
    for (const ControllerScene value : byMode.second) {
      const PresetLayout* points = catalog->FindPreset(value);
      list.push_back({points, catalog->FindLayout(points->layout)});
    }
    world.RegisterScene(NameOf(mode), [catalog, list, selection, mode, &progress](World& w, Scene& scene) {
      ModeSceneBuilder(w, list).Build(selection, progress.weapons());
      AddMissionParts(w, scene, selection, mode, catalog->enemies(), &progress.wallet());
    });
  }
}
