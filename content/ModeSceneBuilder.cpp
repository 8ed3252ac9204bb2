#include "content/ModeSceneBuilder.h"

#include <algorithm>
#include <string>

#include "content/ArsenalParts.h"
#include "content/EmplacementParts.h"
#include "content/PlayerStandIn.h"
#include "content/PresetLayout.h"
#include "content/WorldLayout.h"
#include "mission/CampaignLevelController.h"
#include "mission/CampaignPresetController.h"
#include "mission/GameManagerController.h"
#include "mission/RunOptions.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

namespace {
constexpr const char* kPlayerPrefab = "Player";  // the shooter kit's player
constexpr float kShortOfSpawns = 4.0f;           // metres in front of the spawns a gun is laid on

glm::vec3 OnGround(const WorldLayout& layout, glm::vec2 at) { return {at.x, layout.GroundAt(at.x, at.y), at.y}; }
}  // namespace

ModeSceneBuilder::ModeSceneBuilder(World& world, std::vector<Preset> presets) : world_(world), presets_(std::move(presets)) {}

void ModeSceneBuilder::Build(MenueSelectionStats* selection, const std::vector<CustomGunsDetail*>& weapons) const {
  GameObject* player = AddPlayer();
  // Only the kit's player carries weapons for an arsenal to hold.
  if (selection && world_.HasPrefab(kPlayerPrefab)) AddArsenal(world_, *player, *selection, weapons);
  AddManager(*player);
  GameObject* holder = world_.Create("CampaignPresets");
  auto* controller = holder->AddComponent<CampaignPresetController>();
  controller->menueStats = selection;
  for (const Preset& preset : presets_)
    controller->campaignLevelsController.push_back(AddPreset(preset, holder->transform(), *player, selection));
  player->SetActive(true);
}

GameObject* ModeSceneBuilder::AddPlayer() const {
  GameObject* player = world_.HasPrefab(kPlayerPrefab) ? world_.Instantiate(kPlayerPrefab) : PlayerStandIn::Build(world_);
  player->name = "Player";
  return player;
}

void ModeSceneBuilder::AddManager(GameObject& player) const {
  // The world camera draws first; the weapon camera draws over it.
  std::vector<Camera*> cameras = player.GetComponentsInChildren<Camera>(true);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  auto* manager = world_.Create("GameManager")->AddComponent<GameManagerController>();
  if (!cameras.empty()) manager->mainCamera = cameras.front();
  if (cameras.size() > 1) manager->weaponCamera = cameras[1];
  // Every mode lets the player carry a sniper rifle, so every mode replays its kill shots.
  manager->canPlaySlowmoBullet = RunOptions::Of(world_).bulletCamera;
}

CampaignLevelController* ModeSceneBuilder::AddPreset(const Preset& preset, Transform& parent, GameObject& player,
                                                     const MenueSelectionStats* selection) const {
  const PresetLayout& points = *preset.points;
  // Built switched off: the preset controller switches on the one the level asks for.
  GameObject* object = world_.Create(NameOf(points.controllerSet), &parent, false);
  auto* level = object->AddComponent<CampaignLevelController>();
  level->controllerSet = points.controllerSet;
  level->fpsPlayer = &player;
  for (size_t i = 0; i < points.playerSpawns.size(); ++i) {
    const PresetLayout::Spawn& spawn = points.playerSpawns[i];
    GameObject* mark = world_.Create("PlayerSpawn " + std::to_string(i), &object->transform());
    mark->transform().SetPositionAndRotation(OnGround(*preset.layout, spawn.position),
                                             Transform::FromEuler({0.0f, points.YawOf(spawn), 0.0f}));
    level->playerSpawnPosition.push_back(mark);
  }
  AddEnemyArea(preset, object->transform());
  AddEmplacements(preset, object->transform(), selection);
  return level;
}

void ModeSceneBuilder::AddEmplacements(const Preset& preset, Transform& parent, const MenueSelectionStats* selection) const {
  const PresetLayout& points = *preset.points;
  const LevelDataFile* chosen = selection ? selection->selectedLevel : nullptr;
  // Guns stand only in the level they belong to, and never among the zombies.
  if (!chosen || chosen->controllerScene != points.controllerSet || chosen->modeType == ModesTypes::CampaignZombie) return;
  // Laid on the ground a few metres short of the middle of the player's spawn points: rounds
  // kick up the dirt around the player, and some find a player who stays in the open.
  glm::vec2 spawns{0.0f};
  for (const PresetLayout::Spawn& spawn : points.playerSpawns) spawns += spawn.position;
  spawns /= static_cast<float>(points.playerSpawns.size());
  for (const PresetLayout::Emplacement& gun : points.emplacements) {
    if (chosen->levelNo < gun.fromLevel) continue;
    const glm::vec2 aim = spawns + glm::normalize(gun.position - spawns) * kShortOfSpawns;
    AddEmplacement(world_, parent, OnGround(*preset.layout, gun.position), OnGround(*preset.layout, aim) + glm::vec3(0, 1.0f, 0));
  }
}

void ModeSceneBuilder::AddEnemyArea(const Preset& preset, Transform& parent) const {
  const PresetLayout& points = *preset.points;
  // Empty marks the wave code reads: where the enemies come from and where each may appear.
  GameObject* area = world_.Create("EnemyArea", &parent);
  area->transform().SetPosition(OnGround(*preset.layout, points.enemyArea));
  for (size_t i = 0; i < points.enemySpawns.size(); ++i) {
    GameObject* mark = world_.Create("EnemySpawn " + std::to_string(i), &area->transform());
    mark->transform().SetPosition(OnGround(*preset.layout, points.enemySpawns[i]));
  }
}
