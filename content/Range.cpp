#include "content/Range.h"

#include <cmath>

#include "content/ArsenalParts.h"
#include "mission/CampaignLevelController.h"
#include "mission/EnemyHealth.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ProceduralPoses.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PortableMath.h"
#include "platform/physics/Physics.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/HumanoidRig.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr float kSize = 400.0f;      // metres of sand on each side
constexpr int kCells = 80;           // terrain quads per side
constexpr float kLaneHalfWidth = 40.0f;
constexpr int kTargetHealth = 30;    // a rifle body shot or two, one sniper round

// Flat in the firing lane, dunes rising to either side so the range feels enclosed.
float GroundHeight(float x, float z) {
  const float outside = std::max(0.0f, std::abs(x) - kLaneHalfWidth);
  const float dunes = 2.5f * Portable::Sin(z * 0.045f + x * 0.02f) + 1.5f * Portable::Sin(x * 0.09f);
  return std::min(outside * 0.25f, 14.0f) + (outside > 0 ? std::max(0.0f, dunes) : 0.0f);
}

void AddAir(World& world) {
  auto* air = world.Create("Atmosphere")->AddComponent<Atmosphere>();
  air->ambientSky = {0.50f, 0.55f, 0.65f};
  air->ambientGround = {0.38f, 0.31f, 0.22f};
  air->fogColor = {0.86f, 0.80f, 0.70f};
  air->fogDensity = 0.0025f;
  air->skyTop = {0.25f, 0.47f, 0.80f};
  air->skyHorizon = {0.88f, 0.84f, 0.74f};
  air->skyBottom = {0.70f, 0.62f, 0.48f};
  GameObject* sunObject = world.Create("Sun");
  sunObject->transform().SetEulerAngles({-50.0f, 35.0f, 0.0f});
  auto* sun = sunObject->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->color = {1.0f, 0.93f, 0.80f};
  sun->intensity = 1.0f;
}

void AddGround(World& world) {
  TerrainDesc desc;
  desc.size = {kSize, kSize};
  desc.cells = {kCells, kCells};
  desc.height = GroundHeight;
  desc.lowColor = {0.74f, 0.60f, 0.40f, 1};
  desc.highColor = {0.82f, 0.68f, 0.46f, 1};
  desc.slopeColor = {0.66f, 0.52f, 0.36f, 1};
  desc.highHeight = 12.0f;
  GameObject* ground = world.Create("Terrain");
  ground->layer = PhysicsLayers::kWorld;
  ground->AddComponent<MeshRenderer>(MeshLibrary::Terrain(desc));
  // The collider samples the same heights on the same grid, from its corner.
  const float cell = kSize / kCells;
  std::vector<float> heights;
  for (int row = 0; row <= kCells; ++row)
    for (int col = 0; col <= kCells; ++col) heights.push_back(GroundHeight(col * cell - kSize / 2, row * cell - kSize / 2));
  auto* field = ground->AddComponent<HeightFieldCollider>();
  field->SetHeights(kCells + 1, kCells + 1, std::move(heights), cell);
  field->SetCenter({-kSize / 2, 0.0f, -kSize / 2});
}

void AddProp(World& world, PropModel model, glm::vec3 at, float yaw, glm::vec3 boxSize, glm::vec4 tint = glm::vec4(1)) {
  GameObject* prop = world.Create("Prop");
  prop->layer = PhysicsLayers::kWorld;
  prop->transform().SetPosition(at);
  prop->transform().SetEulerAngles({0, yaw, 0});
  prop->AddComponent<MeshRenderer>(MeshLibrary::Prop(model), Material{tint});
  auto* box = prop->AddComponent<BoxCollider>();
  box->SetSize(boxSize);
  box->SetCenter({0, boxSize.y / 2, 0});
}

// A soldier-shaped target that stands ("Idle") until its hit points are gone, then falls.
void AddTarget(World& world, int index, glm::vec3 at) {
  GameObject* target = world.Create("Target " + std::to_string(index + 1));
  target->tag = "Enemy";
  target->layer = PhysicsLayers::kNpc;
  target->transform().SetPosition(at);
  target->transform().SetEulerAngles({0, 0, 0});  // facing the firing line (+Z)
  HumanoidLook look;                                // red stands out against sand at 200 m
  look.shirt = {0.85f, 0.22f, 0.18f, 1};
  look.wearsVest = false;
  HumanoidRig::Build(world, &target->transform(), MeshLibrary::Humanoid(look), PhysicsLayers::kNpc);
  auto* body = target->AddComponent<CapsuleCollider>();
  body->SetRadius(0.35f);
  body->SetHeight(1.8f);
  body->SetCenter({0, 0.9f, 0});
  target->AddComponent<ClipPlayer>(ProceduralPoses::HumanBoneNames(), ProceduralPoses::HumanoidClips());
  target->AddComponent<EnemyHealth>()->Health = kTargetHealth;
}

void BuildRange(World& world, const std::vector<CustomGunsDetail*>& weaponRecords) {
  AddAir(world);
  AddGround(world);
  // The firing line at z = 0 looks down the lane towards -Z.
  AddProp(world, PropModel::Wall, {-6, 0, 2}, 0, {4, 1.2f, 0.4f});
  AddProp(world, PropModel::Wall, {6, 0, 2}, 0, {4, 1.2f, 0.4f});
  AddProp(world, PropModel::Crate, {-2.5f, 0, -3}, 20, {1, 1, 1});
  AddProp(world, PropModel::Crate, {3, 0, -4}, -10, {1, 1, 1});
  const float distances[] = {15, 30, 60, 100, 150, 200};
  for (int i = 0; i < 6; ++i) {
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (4.0f + 2.0f * static_cast<float>(i));
    AddTarget(world, i, {x, 0, -distances[i]});
    // Cover beside each target and a backstop behind it.
    AddProp(world, PropModel::Crate, {x + 2.0f, 0, -distances[i] + 1.0f}, 15.0f * static_cast<float>(i), {1, 1, 1});
    AddProp(world, PropModel::Wall, {x, 0, -distances[i] - 3.0f}, 0, {4, 1.2f, 0.4f});
  }
  AddProp(world, PropModel::Barrel, {8, 0, -8}, 0, {0.7f, 1.0f, 0.7f});
  AddProp(world, PropModel::Rock, {-20, 0, -70}, 40, {3, 2, 3});
  AddProp(world, PropModel::House, {25, 0, -120}, -15, {8, 5, 8}, {0.95f, 0.88f, 0.75f, 1});

  GameObject* player = world.Instantiate("Player");
  if (!player) return;
  TuneWeapons(*player, weaponRecords);
  player->SetActive(true);
  // The mission presets place the player and hand it to physics; the range reuses one.
  GameObject* spawn = world.Create("Firing Line");
  spawn->transform().SetPosition({0, 0.1f, 4});
  GameObject* preset = world.Create("Range Preset");
  auto* placement = preset->AddComponent<CampaignLevelController>();
  placement->fpsPlayer = player;
  placement->playerSpawnPosition.push_back(spawn);
}

}  // namespace

void RegisterRangeScene(World& world, const std::vector<CustomGunsDetail*>& weaponRecords) {
  world.RegisterScene("Range", [weaponRecords](World& w, Scene&) { BuildRange(w, weaponRecords); });
}
