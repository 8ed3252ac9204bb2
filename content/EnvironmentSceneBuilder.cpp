#include "content/EnvironmentSceneBuilder.h"

#include <cstdint>
#include <vector>

#include "content/EnvironmentLook.h"
#include "content/PlaceMeshes.h"
#include "content/WeatherFollower.h"
#include "content/WorldLayout.h"
#include "behaviours/EdgeClimbTriggerActivate.h"
#include "behaviours/LightBehaviorAuto.h"
#include "behaviours/RotateCoins.h"
#include "behaviours/VolumeHandler.h"
#include "mission/ImpactInteractable.h"
#include "mission/LevelSceneLoader.h"
#include "platform/engine/World.h"
#include "platform/kit/AmmoPickup.h"
#include "platform/kit/Breakable.h"
#include "platform/kit/Explosive.h"
#include "platform/kit/FallingObject.h"
#include "platform/kit/LedgeClimb.h"
#include "platform/kit/Mine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"

namespace {
constexpr glm::vec4 kPlainGrey{0.62f, 0.62f, 0.60f, 1.0f};  // a Block or Column nobody painted
constexpr float kSinkDepth = 0.15f;  // props sit a hand into the ground so slopes show no gap

// What the prop looks like; a building is built at its size, everything else is scaled to it.
std::shared_ptr<const Mesh> MeshOf(const PropPlacement& prop) {
  switch (prop.shape) {
    case PropShape::Block: return MeshLibrary::Box();
    case PropShape::Column: return MeshLibrary::Cylinder();
    case PropShape::Building: return PlaceMeshes::ContactShaded(PlaceMeshes::Building(prop.scale, !prop.collide), 1.2f);
    case PropShape::Sandbags: return PlaceMeshes::ContactShaded(PlaceMeshes::Sandbags(), 0.6f);
    case PropShape::Fence: return PlaceMeshes::Fence();
    case PropShape::Mine: return PlaceMeshes::Mine();
    case PropShape::AmmoBox: return PlaceMeshes::AmmoBox();
    // The first shapes are the library's props, in the library's order; their feet are shaded
    // where they meet the ground.
    default: return PlaceMeshes::ContactShaded(MeshLibrary::Prop(static_cast<PropModel>(prop.shape)), 1.2f);
  }
}

bool DrawnAtSize(PropShape shape) { return shape == PropShape::Building; }

void AddBox(GameObject& object, const glm::vec3& size, const glm::vec3& centre) {
  auto* box = object.AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(centre);
}

// Every triangle of the drawn mesh, for shapes no box fits (a house's roof, a rock, a hull).
void AddMeshCollider(GameObject& object, const Mesh& mesh) {
  std::vector<glm::vec3> points;
  std::vector<uint32_t> indices;
  points.reserve(mesh.vertices().size());
  indices.reserve(mesh.vertices().size());
  for (const MeshVertex& v : mesh.vertices()) {
    indices.push_back(static_cast<uint32_t>(points.size()));
    points.push_back(v.position);
  }
  object.AddComponent<MeshCollider>()->SetTriangles(std::move(points), std::move(indices));
}

// What a bullet striking the prop shows: its puff and its sound come from the impact pool.
ImpactObjects SurfaceOf(PropShape shape) {
  switch (shape) {
    case PropShape::Crate:
    case PropShape::Fence:
    case PropShape::Tree:
    case PropShape::Palm: return ImpactObjects::Wood;
    case PropShape::Sandbags: return ImpactObjects::Dirt;
    case PropShape::Mine:
    case PropShape::AmmoBox:
    case PropShape::Barrel:
    case PropShape::Container:
    case PropShape::Car:
    case PropShape::Crane:
    case PropShape::ShipHull:
    case PropShape::LampPost: return ImpactObjects::Metal;
    case PropShape::Rock: return ImpactObjects::Stone;
    case PropShape::Wall:
    case PropShape::House:
    case PropShape::Block:
    case PropShape::Building:
    case PropShape::Column: return ImpactObjects::Concrete;
  }
  return ImpactObjects::Concrete;
}

void AddCollider(GameObject& object, PropShape shape, const Mesh& mesh) {
  const glm::vec3 size = mesh.boundsMax() - mesh.boundsMin();
  switch (shape) {
    case PropShape::House:
    case PropShape::Rock:
    case PropShape::ShipHull:
      AddMeshCollider(object, mesh);
      return;
    // Bullets pass through leaves and past a crane's open lattice; only trunks and towers stop them.
    case PropShape::Tree: AddBox(object, {0.4f, 4.0f, 0.4f}, {0.0f, 2.0f, 0.0f}); return;
    case PropShape::Palm: AddBox(object, {0.4f, 5.0f, 0.4f}, {0.0f, 2.5f, 0.0f}); return;
    case PropShape::LampPost: AddBox(object, {0.2f, 5.0f, 0.2f}, {0.0f, 2.5f, 0.0f}); return;
    case PropShape::Crane:
      AddBox(object, {4.0f, 1.0f, 4.0f}, {0.0f, 0.5f, 0.0f});
      AddBox(object, {1.8f, 22.0f, 1.8f}, {0.0f, 12.0f, 0.0f});
      return;
    // Flat on the ground, so a shot needs a target a little bigger than the disc to set it off.
    case PropShape::Mine: AddBox(object, {0.8f, 0.3f, 0.8f}, {0.0f, 0.12f, 0.0f}); return;
    default: AddBox(object, size, mesh.boundsCenter()); return;
  }
}

// The detail drawn over a prop's colours: what it is made of, and for walls what they are painted as.
Surface DetailOf(const PropPlacement& prop) {
  switch (prop.shape) {
    case PropShape::Crate:
    case PropShape::Fence:
    case PropShape::Tree:
    case PropShape::Palm: return Surface::Wood;
    case PropShape::Barrel:
    case PropShape::Container:
    case PropShape::Car:
    case PropShape::Crane:
    case PropShape::ShipHull:
    case PropShape::LampPost:
    case PropShape::Mine:
    case PropShape::AmmoBox: return Surface::Metal;
    case PropShape::Rock: return Surface::Rock;
    case PropShape::Sandbags: return Surface::Sand;
    case PropShape::Wall:
      if (prop.tint == "timber") return Surface::Wood;
      if (prop.tint == "ruin" || prop.tint == "oldstone" || prop.tint == "fieldstone") return Surface::Rock;
      return Surface::Concrete;
    case PropShape::Building:
    case PropShape::Block:
    case PropShape::Column: return prop.tint == "brick" ? Surface::Brick : Surface::Concrete;
    case PropShape::House: return Surface::Concrete;
  }
  return Surface::None;
}

// What the ground of a place is: sand, snow, asphalt, concrete or grass.
Surface GroundOf(EnvironmenName place) {
  switch (place) {
    case EnvironmenName::Desert:
    case EnvironmenName::DesertRainy:
    case EnvironmenName::Island: return Surface::Sand;
    case EnvironmenName::Snow: return Surface::Snow;
    case EnvironmenName::City:
    case EnvironmenName::ParkingLot:
    case EnvironmenName::Town: return Surface::Asphalt;
    case EnvironmenName::Industry:
    case EnvironmenName::IndustryRainy:
    case EnvironmenName::Port:
    case EnvironmenName::PortNight: return Surface::Concrete;
    default: return Surface::Grass;
  }
}

const char* ShapeName(PropShape shape) {
  static const char* const names[] = {"Crate", "Barrel", "Wall",     "House",    "Container", "Rock",
                                      "Tree",  "Palm",   "Car",      "Crane",    "ShipHull",  "LampPost",
                                      "Block", "Column", "Building", "Sandbags", "Fence",     "Mine",
                                      "AmmoBox"};
  return names[static_cast<int>(shape)];
}
}  // namespace

EnvironmentSceneBuilder::EnvironmentSceneBuilder(World& world, const EnvironmentLook& look, const WorldLayout& layout)
    : world_(world), look_(look), layout_(layout) {}

void EnvironmentSceneBuilder::Build(MenueSelectionStats* selection) const {
  // First, so the saved sound choice holds before anything of the mission makes a sound.
  world_.Create("VolumeHandler")->AddComponent<VolumeHandler>();
  BuildScenery();
  GameObject* loader = world_.Create("LevelSceneLoader");
  loader->AddComponent<LevelSceneLoader>()->menueStats = selection;
}

void EnvironmentSceneBuilder::BuildScenery() const {
  AddAir();
  AddGround();
  AddWater();
  AddProps();
  AddWeather();
}

void EnvironmentSceneBuilder::AddAir() const {
  auto* air = world_.Create("Atmosphere")->AddComponent<Atmosphere>();
  air->ambientSky = look_.ambientSky;
  air->ambientGround = look_.ambientGround;
  air->fogColor = look_.fogColor;
  air->fogDensity = look_.fogDensity;
  air->skyTop = look_.skyTop;
  air->skyHorizon = look_.skyHorizon;
  air->skyBottom = look_.skyBottom;
  air->sunGlow = look_.sunGlow;
  GameObject* sunObject = world_.Create("Sun");
  sunObject->transform().SetEulerAngles({look_.sunPitch, look_.sunYaw, 0.0f});
  auto* sun = sunObject->AddComponent<Light>();
  sun->type = LightType::Directional;
  sun->color = look_.sunColor;
  sun->intensity = look_.sunIntensity;
}

void EnvironmentSceneBuilder::AddGround() const {
  const TerrainShape& shape = layout_.terrain;
  TerrainDesc desc;
  desc.size = glm::vec2(shape.size);
  desc.cells = glm::ivec2(shape.cells);
  desc.lowColor = glm::vec4(look_.groundLow, 1.0f);
  desc.highColor = glm::vec4(look_.groundHigh, 1.0f);
  desc.slopeColor = glm::vec4(look_.groundSlope, 1.0f);
  desc.lowHeight = shape.base;
  desc.highHeight = shape.base + look_.groundHighHeight;
  GameObject* ground = world_.Create("Terrain");
  ground->layer = PhysicsLayers::kWorld;
  Material soil;
  soil.surface = GroundOf(look_.name);
  ground->AddComponent<MeshRenderer>(PlaceMeshes::GroundShaded(*MeshLibrary::TerrainFromGrid(desc, layout_.heights()), Footprints(), 1.6f), soil);
  auto* field = ground->AddComponent<HeightFieldCollider>();
  field->SetHeights(shape.samplesPerSide(), shape.samplesPerSide(), layout_.heights(), shape.cellSize());
  // The collider's grid starts at its corner, the drawn terrain is centred on the origin.
  field->SetCenter({-shape.size * 0.5f, 0.0f, -shape.size * 0.5f});
  // Sand, snow and earth all throw up the same dust.
  ground->AddComponent<ImpactInteractable>()->impactObject = ImpactObjects::Dirt;
}

// Where the props meet the ground, so the ground darkens round their feet as under real light.
std::vector<PlaceMeshes::Footprint> EnvironmentSceneBuilder::Footprints() const {
  std::vector<PlaceMeshes::Footprint> out;
  for (const PropPlacement& prop : layout_.props) {
    // Far scenery, what floats and what stands on something else throw no shade on the ground.
    if (!prop.collide || prop.height || prop.lift > 0.5f || prop.role == PropRole::Ammo) continue;
    const std::shared_ptr<const Mesh> mesh = MeshOf(prop);
    const glm::vec3 scale = DrawnAtSize(prop.shape) ? glm::vec3(1.0f) : prop.scale;
    glm::vec3 half = (mesh->boundsMax() - mesh->boundsMin()) * 0.5f * scale;
    // A tree's crown is no footprint: only the trunk stands on the ground.
    if (prop.shape == PropShape::Tree || prop.shape == PropShape::Palm || prop.shape == PropShape::LampPost) half = glm::vec3(0.3f);
    if (prop.shape == PropShape::Crane) half = glm::vec3(2.0f);
    out.push_back({prop.position, {half.x, half.z}, prop.yaw});
  }
  return out;
}

void EnvironmentSceneBuilder::AddWater() const {
  if (!look_.hasWater) return;
  GameObject* water = world_.Create("Water");
  water->transform().SetPosition({0.0f, look_.waterLevel, 0.0f});
  water->transform().SetLocalScale({layout_.terrain.size * 3.0f, 1.0f, layout_.terrain.size * 3.0f});
  Material sea{glm::vec4(look_.waterColor, 1.0f)};
  sea.surface = Surface::Water;
  water->AddComponent<MeshRenderer>(MeshLibrary::Plane(), sea);
}

glm::vec4 EnvironmentSceneBuilder::TintOf(const PropPlacement& prop) const {
  const auto it = look_.tints.find(prop.tint);
  if (it != look_.tints.end()) return glm::vec4(it->second, 1.0f);
  const bool plain = prop.shape == PropShape::Block || prop.shape == PropShape::Column;
  return plain ? kPlainGrey : glm::vec4(1.0f);
}

GameObject* EnvironmentSceneBuilder::AddProp(const PropPlacement& prop, Transform& parent) const {
  GameObject* object = world_.Create(ShapeName(prop.shape), &parent);
  object->layer = PhysicsLayers::kWorld;
  // A mine only just breaks the surface: sunk like the rest it would vanish under the sand.
  const float sink = prop.shape == PropShape::Mine ? 0.04f : kSinkDepth;
  const float ground = layout_.GroundAt(prop.position.x, prop.position.y) - sink;
  const float y = prop.height ? *prop.height : ground + prop.lift;
  object->transform().SetPosition({prop.position.x, y, prop.position.y});
  object->transform().SetEulerAngles({0.0f, prop.yaw, 0.0f});
  object->transform().SetLocalScale(DrawnAtSize(prop.shape) ? glm::vec3(1.0f) : prop.scale);
  const std::shared_ptr<const Mesh> mesh = MeshOf(prop);
  // The plain shapes stand on their base like the props do.
  const bool centred = prop.shape == PropShape::Block;
  GameObject* look = object;
  if (centred) {
    look = world_.Create("Shape", &object->transform());
    look->layer = PhysicsLayers::kWorld;
    look->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  }
  if (prop.role == PropRole::Ammo) {
    AddAmmo(*object, mesh);
    return object;
  }
  Material paint{TintOf(prop)};
  paint.surface = DetailOf(prop);
  look->AddComponent<MeshRenderer>(mesh, paint);
  if (!prop.collide) return object;
  AddCollider(*look, prop.shape, *mesh);
  look->AddComponent<ImpactInteractable>()->impactObject = SurfaceOf(prop.shape);
  AddRole(prop, *object, *look, *mesh);
  return object;
}

void EnvironmentSceneBuilder::AddRole(const PropPlacement& prop, GameObject& object, GameObject& look, const Mesh& mesh) const {
  // The pieces sit on the object with the collider, where a shot's ray and a blast find them.
  switch (prop.role) {
    case PropRole::Cover:
    case PropRole::Ammo: return;
    case PropRole::Explosive: look.AddComponent<Explosive>(); return;
    case PropRole::Breakable: {
      // A fence gives way to a couple of rifle rounds, a crate takes a few more.
      look.AddComponent<Breakable>()->hitPoints = prop.shape == PropShape::Fence ? 40.0f : 90.0f;
      return;
    }
    case PropRole::Mine: look.AddComponent<Mine>(); return;
    case PropRole::Falling: {
      PhysicsBody* body = look.AddComponent<PhysicsBody>();
      body->SetMass(60.0f);
      body->SetKinematic(true);
      body->SetUseGravity(false);
      look.AddComponent<FallingObject>();
      return;
    }
    case PropRole::Climb: AddClimb(prop, object, mesh); return;
  }
}

void EnvironmentSceneBuilder::AddAmmo(GameObject& object, const std::shared_ptr<const Mesh>& mesh) const {
  // Walked into, not stood on: a trigger a little wider than the box, and the box itself
  // turning slowly above the ground so it reads as something to take.
  auto* reach = object.AddComponent<BoxCollider>();
  reach->SetSize({1.4f, 1.6f, 1.4f});
  reach->SetCenter({0.0f, 0.8f, 0.0f});
  reach->SetTrigger(true);
  object.AddComponent<AmmoPickup>()->weaponNumber = AmmoPickup::kInHand;
  GameObject* box = world_.Create("Box", &object.transform());
  box->transform().SetLocalPosition({0.0f, 0.45f, 0.0f});
  box->AddComponent<MeshRenderer>(mesh);
  auto* spin = box->AddComponent<RotateCoins>();
  spin->Up = true;
  spin->speed = 90.0f;
}

void EnvironmentSceneBuilder::AddClimb(const PropPlacement& prop, GameObject& object, const Mesh& mesh) const {
  // Two zones before the front face (+Z): the foot zone, a step out, arms the climb zone at
  // the face itself, which lifts whoever walks into it onto the top, a stride in from the edge.
  const glm::vec3 scale = DrawnAtSize(prop.shape) ? glm::vec3(1.0f) : prop.scale;
  const bool centred = prop.shape == PropShape::Block;
  const glm::vec3 low = mesh.boundsMin() * scale + glm::vec3(0.0f, centred ? 0.5f * scale.y : 0.0f, 0.0f);
  const glm::vec3 high = mesh.boundsMax() * scale + glm::vec3(0.0f, centred ? 0.5f * scale.y : 0.0f, 0.0f);
  const float width = high.x - low.x;
  const float centreX = (high.x + low.x) * 0.5f;
  Transform& base = object.transform();
  const auto zone = [&](const char* name, float out, float depth, float height) {
    GameObject* z = world_.Create(name, base.parent());
    z->transform().SetPosition(base.TransformPoint({centreX, low.y + height * 0.5f, high.z + out}));
    z->transform().SetRotation(base.rotation());
    auto* box = z->AddComponent<BoxCollider>();
    box->SetSize({std::max(0.6f, width - 0.4f), height, depth});
    box->SetTrigger(true);
    return box;
  };
  BoxCollider* climb = zone("ClimbZone", 0.3f, 0.6f, 1.8f);
  auto* ledge = climb->gameObject().AddComponent<LedgeClimb>();
  ledge->top = base.TransformPoint({centreX, high.y + 0.05f, high.z - 0.7f});
  climb->SetEnabled(false);
  BoxCollider* foot = zone("ClimbFoot", 1.4f, 1.2f, 2.0f);
  foot->gameObject().AddComponent<EdgeClimbTriggerActivate>()->triggerToActivate = climb;
}

void EnvironmentSceneBuilder::AddLamp(GameObject& post, bool faulty) const {
  // Where the lamp post's head hangs, in its own axes.
  GameObject* bulb = world_.Create("Lamp", &post.transform());
  bulb->transform().SetLocalPosition({0.0f, 4.7f, -1.0f});
  Material glow{glm::vec4(look_.lampColor, 1.0f)};
  glow.emission = 1.0f;
  GameObject* glass = world_.Create("Glow", &bulb->transform());
  glass->transform().SetLocalScale({0.34f, 0.08f, 0.42f});
  glass->AddComponent<MeshRenderer>(MeshLibrary::Box(), glow);
  GameObject* pool = world_.Create("Light", &bulb->transform());
  pool->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});  // below the hood, so the pool lands on the ground
  auto* light = pool->AddComponent<Light>();
  light->type = LightType::Point;
  light->color = look_.lampColor;
  light->intensity = look_.lampIntensity;
  light->range = look_.lampRange;
  if (!faulty) return;
  // A tired tube: two stutters in each three-second cycle, otherwise at full strength.
  auto* flicker = pool->AddComponent<LightBehaviorAuto>();
  flicker->LightCurve = KeyframeCurve({{0.0f, 1.0f}, {0.08f, 0.15f}, {0.12f, 1.0f}, {0.55f, 1.0f}, {0.58f, 0.3f}, {0.62f, 1.0f}, {1.0f, 1.0f}});
  flicker->GraphScaleX = 3.0f;
  flicker->GraphScaleY = 1.0f / look_.lampIntensity;
}

void EnvironmentSceneBuilder::AddProps() const {
  Transform& parent = world_.Create("Props")->transform();
  int lamps = 0;
  for (const PropPlacement& prop : layout_.props) {
    GameObject* object = AddProp(prop, parent);
    // One lamp in five flickers, the same ones every night.
    if (prop.shape == PropShape::LampPost && look_.lampsLit) AddLamp(*object, lamps++ % 5 == 2);
  }
}

void EnvironmentSceneBuilder::AddWeather() const {
  if (look_.weather == Weather::Clear) return;
  const bool rain = look_.weather == Weather::Rain;
  GameObject* sky = world_.Create(rain ? "Rain" : "Snowfall");
  sky->transform().SetRotation(Transform::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}));
  ParticleSettings settings = ParticleSettings::Preset(rain ? ParticlePreset::Rain : ParticlePreset::Snow);
  if (!rain) {
    // Flakes live long and fall slowly, so the stock stream reads as a few strays; thicken it.
    settings.rate *= 2.5f;
    settings.maxParticles *= 3;
  }
  auto* emitter = sky->AddComponent<ParticleEmitter>(settings);
  emitter->sizeScale = rain ? 1.0f : 1.5f;
  emitter->playOnEnable = true;
  auto* follow = sky->AddComponent<WeatherFollower>();
  // Snow drifts down slowly, so it starts lower to reach eye level within its life.
  follow->offset = rain ? glm::vec3(0.0f, 14.0f, -6.0f) : glm::vec3(0.0f, 7.0f, -4.0f);
}
