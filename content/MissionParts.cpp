#include "content/MissionParts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "behaviours/DamageIndicatorLink.h"
#include "behaviours/FPSParticleSystemScaler.h"
#include "behaviours/HealthLinkFields.h"
#include "behaviours/HealthLinkFloat.h"
#include "content/BulletCameraParts.h"
#include "content/EmplacementParts.h"
#include "content/EnemyRoster.h"
#include "content/MissionHud.h"
#include "content/NpcPrefabs.h"
#include "content/Widgets.h"
#include "mission/CampaignLevelController.h"
#include "mission/EnemyWave.h"
#include "mission/EnemyWaveController.h"
#include "mission/ImpactsPoolManager.h"
#include "mission/SoundsManager.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/PlayerController.h"
#include "platform/packages/DamageIndicator.h"
#include "platform/packages/HealthBar.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TracerLine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "types/ImpactObjects.h"

namespace {
constexpr int kImpactCopies = 8;     // impacts of one surface visible at once
constexpr int kTracerCopies = 16;    // a few NPCs firing bursts
constexpr int kAudioCopies = 8;      // one-shot shot sounds of the marksmen
constexpr int kBulletCopies = 32;    // enemy bullets in flight at once
constexpr int kImpactSounds = 4;     // the ring of impact-sound sources
constexpr int kClickSources = 4;     // interface clicks overlapping
constexpr float kBulletCameraDepth = 0.5f;  // over the world camera, which draws nothing during the flight

// One impact prefab per entry of the registry, in `ImpactObjects` order; empty: made elsewhere.
struct PoolEntry {
  const char* prefab;
  int copies;
  bool ignorePlayer;
};
const PoolEntry kEntries[] = {
    {"ImpactConcrete", kImpactCopies, true}, {"ImpactDirt", kImpactCopies, true},
    {"ImpactMetal", kImpactCopies, true},    {"ImpactWood", kImpactCopies, true},
    {"ImpactStone", kImpactCopies, true},    {"ImpactFlesh", kImpactCopies, true},
    {"BulletTracer", kTracerCopies, true},   {"MuzzleFlashEffect", kImpactCopies, true},
    {"PooledAudio", kAudioCopies, true},
    // Enemy bullets must still strike the player, so they keep touching its capsule.
    {NpcPrefabs::kEnemyBullet, kBulletCopies, false},
};

void RegisterParticles(World& world, const char* name, ParticlePreset preset) {
  if (world.HasPrefab(name)) return;
  world.RegisterPrefab(name, [name, preset](World& w) {
    GameObject* effect = w.Create(name, nullptr, false);
    effect->AddComponent<ParticleEmitter>(ParticleSettings::Preset(preset));
    return effect;
  });
}

std::vector<Camera*> CamerasByDepth(const GameObject& player) {
  std::vector<Camera*> cameras = player.GetComponentsInChildren<Camera>(true);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

// The preset the chosen level switches on; every preset when no level is chosen.
std::vector<CampaignLevelController*> ChosenPresets(const World& world, const MenueSelectionStats* selection) {
  std::vector<CampaignLevelController*> presets = world.FindAllByType<CampaignLevelController>(true);
  const LevelDataFile* level = selection ? selection->selectedLevel : nullptr;
  if (!level) return presets;
  std::vector<CampaignLevelController*> chosen;
  for (CampaignLevelController* preset : presets)
    if (preset->controllerSet == level->controllerScene) chosen.push_back(preset);
  return chosen.empty() ? presets : chosen;
}

// The marks under each "EnemyArea"; an area without marks is its own spawn point.
std::vector<Ref<GameObject>> EnemySpawnPoints(const World& world, const MenueSelectionStats* selection) {
  std::vector<Ref<GameObject>> points;
  for (const CampaignLevelController* preset : ChosenPresets(world, selection)) {
    Transform* area = preset->transform().Find("EnemyArea");
    if (!area) continue;
    if (area->childCount() == 0) points.push_back(&area->gameObject());
    for (Transform* mark : area->children()) points.push_back(&mark->gameObject());
  }
  return points;
}

// Heavy gunners join the riflemen and marksmen from a place's third level on, once a player
// has learnt its ground.
constexpr int32_t kGunnersFromLevel = 3;

std::vector<std::string> NpcTemplates(const World& world, ModesTypes mode, const MenueSelectionStats* selection) {
  std::vector<std::string> wanted{NpcPrefabs::kSoldier, NpcPrefabs::kSniper};
  const LevelDataFile* level = selection ? selection->selectedLevel : nullptr;
  if (level && level->levelNo >= kGunnersFromLevel) wanted.push_back(NpcPrefabs::kGunner);
  if (mode == ModesTypes::CampaignZombie) wanted = {NpcPrefabs::kZombie};
  std::vector<std::string> found;
  for (const std::string& name : wanted)
    if (world.HasPrefab(name)) found.push_back(name);
  if (found.empty()) Log::Error("No NPC prefab for the waves of " + std::string(NameOf(mode)));
  return found;
}

UiText* AddEnemiesLeftText(World& world) {
  using namespace Widgets;
  GameObject* canvasObject = world.Create("WaveCanvas");
  canvasObject->AddComponent<Canvas>()->sortOrder = 6;  // over the scope's mask, like the HUD
  // Top middle: the corners belong to the HUD, the centre to the crosshair.
  Transform& panel = Box(canvasObject->transform(), "EnemiesLeft", At({0.5f, 1.0f}, {0.0f, -24.0f}, {360.0f, 120.0f}))->transform();
  Label(panel, "Label", Stretched({0.0f, 0.6f}, {1.0f, 1.0f}), "ENEMIES LEFT", HudStyle::Text(30.0f));
  return Label(panel, "Count", Stretched({0.0f, 0.0f}, {1.0f, 0.6f}), "", HudStyle::Text(64.0f));
}

Camera* AddBulletCamera(World& world, const Camera* worldCamera) {
  // Switched on only by the level end.
  GameObject* object = world.Create("BulletCamera", nullptr, false);
  auto* camera = object->AddComponent<Camera>();
  camera->depth = (worldCamera ? worldCamera->depth : 0.0f) + kBulletCameraDepth;
  if (worldCamera) {
    camera->fieldOfView = worldCamera->fieldOfView;
    camera->farClip = worldCamera->farClip;
  }
  return camera;
}

std::shared_ptr<const AudioClip> BankClip(const World& world, const char* name) {
  const AudioSystem* audio = world.system<AudioSystem>();
  return audio ? audio->bank().Get(name) : nullptr;
}
}  // namespace

void RegisterMissionPrefabs(World& world) {
  // The field a health bar over an NPC reads.
  HealthLinkFields::Register("hitPoints", &NpcDamageReceiver::hitPoints);
  RegisterParticles(world, "ImpactConcrete", ParticlePreset::Dust);
  RegisterParticles(world, "ImpactDirt", ParticlePreset::Dust);
  RegisterParticles(world, "ImpactMetal", ParticlePreset::Sparks);
  RegisterParticles(world, "ImpactWood", ParticlePreset::Dust);
  RegisterParticles(world, "ImpactStone", ParticlePreset::Dust);
  RegisterParticles(world, "ImpactFlesh", ParticlePreset::Blood);
  RegisterParticles(world, "MuzzleFlashEffect", ParticlePreset::MuzzleFlash);
  if (!world.HasPrefab("BulletTracer"))
    world.RegisterPrefab("BulletTracer", [](World& w) {
      GameObject* tracer = w.Create("BulletTracer", nullptr, false);
      tracer->AddComponent<TracerLine>();
      return tracer;
    });
  if (!world.HasPrefab("PooledAudio"))
    world.RegisterPrefab("PooledAudio", [](World& w) {
      GameObject* object = w.Create("PooledAudio", nullptr, false);
      object->AddComponent<AudioSource>()->spatial = true;
      return object;
    });
}

EnemyWaveController* AddWaveController(World& world, GameObject& player, MenueSelectionStats* selection, ModesTypes mode,
                                       const EnemyRoster& roster) {
  const std::vector<Camera*> cameras = CamerasByDepth(player);
  Camera* worldCamera = cameras.empty() ? nullptr : cameras.front();

  // The template stays switched off: only its copies spawn NPCs.
  GameObject* templateObject = world.Create("EnemyWavePreset", nullptr, false);
  auto* wave = templateObject->AddComponent<EnemyWave>();
  wave->fpsPlayer = &player;
  wave->NPCPrefab = NpcTemplates(world, mode, selection);
  wave->enemySpawnPoints = EnemySpawnPoints(world, selection);
  // Riflemen open fire from across the open ground; zombies have to reach the player.
  const bool zombies = mode == ModesTypes::CampaignZombie;
  wave->minShootRange = zombies ? 2 : roster.waveShootRangeMin;
  wave->maxShootRaange = zombies ? 2 : roster.waveShootRangeMax;

  auto* controller = world.Create("EnemyWaveController")->AddComponent<EnemyWaveController>();
  controller->maincamera = worldCamera;
  if (cameras.size() > 1) controller->weaponCamera = cameras[1];
  controller->bulletCamera = AddBulletCamera(world, worldCamera);
  controller->menueStatsFile = selection;
  controller->enemyWavePreset = wave;
  controller->totalKills = AddEnemiesLeftText(world);
  // Until the win panel exists, the level's end is said in the log.
  controller->onLevelEnd.AddListener([] { Log::Info("Level complete"); });
  // One outcome a mission, whichever comes first: the last kill wins it, the player's fall loses
  // it. A round still in the air when the last enemy fell used to kill the player in the
  // ending's slow motion, and a grenade thrown before the player fell used to end the level
  // after it: either way the lose and the win panels came up together and the mission was paid.
  if (PlayerController* body = player.GetComponent<PlayerController>()) {
    controller->onLastEnemyDown.AddListener([body = Ref<PlayerController>(body)] {
      if (PlayerController* p = body.get()) p->invulnerable = true;
    });
    body->onDeath.AddListener([waves = Ref<EnemyWaveController>(controller)] {
      if (EnemyWaveController* w = waves.get()) w->MissionLost();
    });
  }
  return controller;
}

ImpactsPoolManager* AddImpactPool(World& world, GameObject& player) {
  GameObject* object = world.Create("ImpactsPoolManager");
  object->transform().SetPosition({0.0f, -500.0f, 0.0f});  // copies wait out of sight
  auto* pool = object->AddComponent<ImpactsPoolManager>();
  // The size the mission gives the effects under the pool; they are made at their own size.
  object->AddComponent<FPSParticleSystemScaler>();
  pool->FPSWalkerCapsule = player.GetComponentInChildren<CapsuleCollider>(true);
  for (const PoolEntry& entry : kEntries) pool->objRegistry.push_back({entry.prefab, entry.copies, 0, entry.ignorePlayer, {}});
  const auto impact = BankClip(world, "impact_concrete");
  for (int i = 0; i < kImpactSounds; ++i) {
    auto* source = world.Create("ImpactSound " + std::to_string(i), &object->transform())->AddComponent<AudioSource>();
    source->clip = impact;
    source->spatial = true;
    pool->bulletImpactSounds.push_back(source);
  }
  return pool;
}

SoundsManager* AddSoundPool(World& world) {
  GameObject* object = world.Create("SoundsManager");
  auto* manager = object->AddComponent<SoundsManager>();
  for (int i = 0; i < kClickSources; ++i)
    manager->pooledAudioSources.push_back(world.Create("Click " + std::to_string(i), &object->transform())->AddComponent<AudioSource>());
  return manager;
}

DamageIndicator* AddDamageIndicator(World& world, GameObject& player) {
  const std::vector<Camera*> cameras = CamerasByDepth(player);
  GameObject* object = world.Create("DamageIndicator");
  auto* indicator = object->AddComponent<DamageIndicator>();
  if (!cameras.empty()) indicator->viewCamera = cameras.front();
  object->AddComponent<DamageIndicatorLink>()->indicator = indicator;
  return indicator;
}

HealthBar* AddNpcHealthBar(GameObject& npc) {
  auto* receiver = npc.GetComponentInChildren<NpcDamageReceiver>(true);
  if (!receiver) return nullptr;
  auto* link = npc.AddComponent<HealthLinkFloat>();
  link->target = receiver;
  link->fieldName = "hitPoints";
  auto* bar = npc.AddComponent<HealthBar>();
  bar->healthSource = link;
  bar->onlyWhenSeen = true;  // no enemy's bar through a dune or a wall
  return bar;
}

void AddMissionParts(World& world, Scene& /*scene*/, MenueSelectionStats* selection, ModesTypes mode, const EnemyRoster& roster,
                     PlayerWallet* wallet) {
  RegisterMissionPrefabs(world);
  GameObject* player = world.Find("Player");
  if (!player) {
    Log::Error("No \"Player\" in the mode scene: no waves");
    return;
  }
  EnemyWaveController* waves = AddWaveController(world, *player, selection, mode, roster);
  SilenceEmplacementsAtLevelEnd(world, *waves);
  MissionHud::Add(world, *player, {selection, wallet, waves});
  if (GameObject* toggles = world.Find(MissionHud::kAidToggles)) AddAidToggles(*toggles);
  AddImpactPool(world, *player);
  AddSoundPool(world);
  AddDamageIndicator(world, *player);
  AddSlowMoBullet(world, *player);
  AddAimAssist(world, *player);
}
