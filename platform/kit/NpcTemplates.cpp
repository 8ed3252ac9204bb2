#include "platform/kit/NpcTemplates.h"

#include <array>

#include "platform/anim/Animator.h"
#include "platform/anim/ProceduralPoses.h"
#include "platform/engine/World.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/WeaponGrip.h"
#include "platform/physics/Physics.h"
#include "platform/render/HumanoidRig.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Where each rig part's collider sits, in the part's own axes (limbs hang along -Y).
struct PartCollider {
  const char* path;     // below the hips
  float radius;         // capsule or sphere; a box when 0
  float length;         // capsule end to end
  glm::vec3 box;        // box edges, when radius is 0
  glm::vec3 centre;
};

constexpr std::array<PartCollider, 11> kParts{{
    {"", 0.0f, 0.0f, {0.36f, 0.22f, 0.22f}, {0, 0, 0}},
    {"Torso", 0.0f, 0.0f, {0.46f, 0.52f, 0.28f}, {0, 0.24f, 0}},
    {"Torso/Chest/Neck/Head", 0.15f, 0.0f, {}, {0, 0.13f, -0.01f}},
    {"Torso/Chest/UpperArmLeft", 0.065f, 0.34f, {}, {0, -0.14f, 0}},
    {"Torso/Chest/UpperArmLeft/LowerArmLeft", 0.055f, 0.34f, {}, {0, -0.15f, 0}},
    {"Torso/Chest/UpperArmRight", 0.065f, 0.34f, {}, {0, -0.14f, 0}},
    {"Torso/Chest/UpperArmRight/LowerArmRight", 0.055f, 0.34f, {}, {0, -0.15f, 0}},
    {"UpperLegLeft", 0.085f, 0.46f, {}, {0, -0.21f, 0}},
    {"UpperLegLeft/LowerLegLeft", 0.07f, 0.48f, {}, {0, -0.22f, 0}},
    {"UpperLegRight", 0.085f, 0.46f, {}, {0, -0.21f, 0}},
    {"UpperLegRight/LowerLegRight", 0.07f, 0.48f, {}, {0, -0.22f, 0}},
}};

Transform* PartAt(GameObject& hips, const char* path) {
  return *path ? hips.transform().Find(path) : &hips.transform();
}

void AddCollider(GameObject& part, const PartCollider& shape) {
  // Each body part reads as flesh (the crosshair's tint, the blood of an impact); the figure
  // that owns it is the "Enemy" whoever looks for one finds.
  part.tag = "Flesh";
  if (shape.radius <= 0.0f) {
    auto* box = part.AddComponent<BoxCollider>();
    box->SetSize(shape.box);
    box->SetCenter(shape.centre);
  } else if (shape.length <= 0.0f) {
    auto* ball = part.AddComponent<SphereCollider>();
    ball->SetRadius(shape.radius);
    ball->SetCenter(shape.centre);
  } else {
    auto* capsule = part.AddComponent<CapsuleCollider>();
    capsule->SetRadius(shape.radius);
    capsule->SetHeight(shape.length);
    capsule->SetCenter(shape.centre);
  }
}

// Limbs carry no zone of their own: a hit walks up to the torso's or the hips' zone.
void AddHitZones(GameObject& hips) {
  hips.AddComponent<HitZone>()->bodyType = HitBodyType::Body;
  if (Transform* torso = hips.transform().Find("Torso")) torso->gameObject().AddComponent<HitZone>()->bodyType = HitBodyType::Body;
  if (Transform* head = hips.transform().Find("Torso/Chest/Neck/Head")) head->gameObject().AddComponent<HitZone>()->bodyType = HitBodyType::Head;
}

// Bodies on the hips, the torso (carrying the head and arms) and the thighs (carrying the
// shins): few enough to stay cheap, enough for a body to crumple and tumble.
void AddRagdollBodies(GameObject& hips) {
  const std::pair<const char*, float> limbs[] = {{"", 12.0f}, {"Torso", 30.0f}, {"UpperLegLeft", 10.0f}, {"UpperLegRight", 10.0f}};
  for (const auto& [path, mass] : limbs) {
    Transform* part = PartAt(hips, path);
    if (!part) continue;
    auto* body = part->gameObject().AddComponent<PhysicsBody>();
    body->SetMass(mass);
    body->SetAngularDrag(2.0f);
    body->SetKinematic(true);
    body->SetEnabled(false);
  }
}

GameObject* Point(World& world, GameObject& parent, const char* name, const glm::vec3& at) {
  GameObject* point = world.Create(name, &parent.transform());
  point->transform().SetLocalPosition(at);
  return point;
}

void AddWeapon(World& world, GameObject& root, GameObject& hips, const NpcTemplateDesc& desc) {
  Transform* chest = hips.transform().Find("Torso/Chest");
  if (!chest) return;
  // Held at the right shoulder along the body's forward, so it points where the spine is
  // turned; the hands hold it where the grip solver puts them.
  GameObject* weapon = world.Create("Weapon", chest);
  weapon->layer = PhysicsLayers::kNpc;
  weapon->transform().SetLocalPosition({0.08f, 0.10f, -0.22f});
  weapon->AddComponent<MeshRenderer>(MeshLibrary::Weapon(desc.weapon));
  auto* grip = root.AddComponent<WeaponGrip>();
  grip->rightGrip = Point(world, *weapon, "GripRight", {0.0f, -0.03f, 0.02f});
  grip->leftGrip = Point(world, *weapon, "GripLeft", {0.0f, -0.02f, -0.3f * desc.muzzleReach});
  GameObject* muzzle = world.Create("Muzzle", &weapon->transform());
  muzzle->transform().SetLocalPosition({0, 0.04f, -desc.muzzleReach});
  GameObject* flash = world.Create("MuzzleFlash", &muzzle->transform());
  flash->transform().SetLocalScale({0.14f, 0.14f, 0.28f});
  auto* flashMesh = flash->AddComponent<MeshRenderer>(MeshLibrary::MuzzleFlash(), Material{{1.0f, 0.85f, 0.45f, 1.0f}, 1.0f, true});
  flashMesh->SetEnabled(false);
}

}  // namespace

GameObject* NpcTemplates::Build(World& world, const NpcTemplateDesc& desc, std::shared_ptr<const SkinnedMesh> mesh) {
  GameObject* root = world.Create(desc.name, nullptr, false);
  root->layer = PhysicsLayers::kNpc;
  root->tag = "Enemy";
  GameObject* hips = HumanoidRig::Build(world, &root->transform(), std::move(mesh), PhysicsLayers::kNpc);
  for (const PartCollider& shape : kParts)
    if (Transform* part = PartAt(*hips, shape.path)) AddCollider(part->gameObject(), shape);
  AddHitZones(*hips);
  if (desc.ragdoll) AddRagdollBodies(*hips);
  if (desc.armed) AddWeapon(world, *root, *hips, desc);

  GameObject* anchor = world.Create("HealthBarAnchor", &root->transform());
  anchor->transform().SetLocalPosition({0, kHealthBarHeight, 0});

  root->AddComponent<Animator>(desc.zombie ? ProceduralPoses::ZombieSetup() : ProceduralPoses::HumanoidSetup());
  root->AddComponent<NpcDamageReceiver>()->hitPoints = desc.hitPoints;
  NpcBrain* brain = root->AddComponent<NpcBrain>();
  brain->factionNum = desc.factionNum;
  root->GetComponent<NpcDamageReceiver>()->brain = brain;
  return root;
}
