#include "content/NpcPrefabs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "behaviours/IndicatorTarget.h"
#include "content/MissionParts.h"
#include "mission/NPCAttack.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/anim/BoneRig.h"
#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/kit/EnemyProjectile.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcTemplates.h"
#include "platform/packages/AimSolver.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Looks picked against the environments' olive, sand, snow and concrete: riflemen in a
// saturated red, marksmen in black under safety yellow, zombies sickly green in purple rags.
// Each kind has a few builds and kits, so a wave is not a row of twins.
std::vector<HumanoidLook> SoldierLooks() {
  HumanoidLook helmet;
  helmet.shirt = {0.78f, 0.10f, 0.08f, 1};
  helmet.trousers = {0.14f, 0.14f, 0.18f, 1};
  helmet.boots = {0.08f, 0.07f, 0.06f, 1};
  helmet.headgear = {0.10f, 0.10f, 0.12f, 1};
  helmet.vest = {0.16f, 0.16f, 0.15f, 1};
  HumanoidLook cap = helmet;
  cap.hat = Headgear::Cap;
  cap.rolledSleeves = true;
  cap.gloves = true;
  cap.skin = {0.62f, 0.45f, 0.33f, 1};
  cap.girth = 1.08f;
  HumanoidLook pack = helmet;
  pack.shirt = {0.68f, 0.09f, 0.07f, 1};
  pack.backpack = true;
  pack.skin = {0.90f, 0.72f, 0.58f, 1};
  pack.girth = 0.95f;
  return {helmet, cap, pack};
}

std::vector<HumanoidLook> SniperLooks() {
  HumanoidLook cap;
  cap.shirt = {0.09f, 0.09f, 0.11f, 1};
  cap.trousers = {0.20f, 0.18f, 0.22f, 1};
  cap.boots = {0.06f, 0.05f, 0.05f, 1};
  cap.headgear = {0.98f, 0.78f, 0.08f, 1};
  cap.vest = {0.20f, 0.20f, 0.22f, 1};
  cap.hat = Headgear::Cap;
  cap.wearsVest = false;
  cap.backpack = true;
  HumanoidLook hat = cap;
  hat.hat = Headgear::BoonieHat;
  hat.wearsVest = true;
  hat.backpack = false;
  hat.skin = {0.55f, 0.40f, 0.30f, 1};
  HumanoidLook sleeves = cap;
  sleeves.rolledSleeves = true;
  sleeves.gloves = true;
  sleeves.girth = 0.94f;
  return {cap, hat, sleeves};
}

// The heavy gunner in royal blue under an orange helmet, a kind of its own at a glance.
std::vector<HumanoidLook> GunnerLooks() {
  HumanoidLook look;
  look.shirt = {0.10f, 0.22f, 0.62f, 1};
  look.trousers = {0.12f, 0.12f, 0.16f, 1};
  look.boots = {0.07f, 0.06f, 0.05f, 1};
  look.headgear = {0.96f, 0.42f, 0.06f, 1};
  look.girth = 1.15f;
  HumanoidLook pack = look;
  pack.backpack = true;
  pack.skin = {0.60f, 0.44f, 0.32f, 1};
  return {look, pack};
}

std::vector<HumanoidLook> ZombieLooks() {
  HumanoidLook bald;
  bald.skin = {0.50f, 0.70f, 0.36f, 1};
  bald.shirt = {0.46f, 0.16f, 0.52f, 1};
  bald.trousers = {0.24f, 0.20f, 0.16f, 1};
  bald.headgear = {0.14f, 0.12f, 0.10f, 1};
  bald.hat = Headgear::Bald;
  bald.zombie = true;
  bald.wearsVest = false;
  HumanoidLook thin = bald;
  thin.hat = Headgear::Hair;
  thin.girth = 0.86f;
  thin.skin = {0.56f, 0.66f, 0.44f, 1};
  thin.shirt = {0.38f, 0.20f, 0.44f, 1};
  thin.seed = 2;
  HumanoidLook bloated = bald;
  bloated.girth = 1.28f;
  bloated.hat = Headgear::Hair;
  bloated.headgear = {0.30f, 0.26f, 0.20f, 1};
  bloated.shirt = {0.52f, 0.14f, 0.40f, 1};
  bloated.seed = 3;
  return {bald, thin, bloated};
}

// One of `looks`' meshes for each copy in turn: made once here, kept for the run.
std::function<std::shared_ptr<const SkinnedMesh>()> Wardrobe(const std::vector<HumanoidLook>& looks) {
  std::vector<std::shared_ptr<const SkinnedMesh>> meshes;
  for (const HumanoidLook& look : looks) meshes.push_back(MeshLibrary::Humanoid(look));
  auto next = std::make_shared<size_t>(0);
  return [meshes, next] { return meshes[(*next)++ % meshes.size()]; };
}

std::shared_ptr<const AudioClip> Clip(const World& world, const char* name) {
  const AudioSystem* audio = world.system<AudioSystem>();
  return audio ? audio->bank().Get(name) : nullptr;
}

Ref<GameObject> Child(GameObject& root, const char* path) {
  Transform* found = BoneRig::FindDescendant(root.transform(), path);
  return found ? &found->gameObject() : nullptr;
}

// The target the damage indicator package tracks on an NPC: its health starts at the NPC's hit
// points and it dies, once, with the NPC, which says so through the damage hub.
void AddIndicatorTarget(GameObject& npc) {
  auto* receiver = npc.GetComponentInChildren<NpcDamageReceiver>(true);
  if (!receiver) return;
  auto* target = npc.AddComponent<IndicatorTarget>();
  target->Health = receiver->hitPoints;
  receiver->onDeath.AddListener([target = Ref<IndicatorTarget>(target)] {
    if (IndicatorTarget* live = target.get()) live->Die();
  });
}

// What every NPC shares: its voice, its weapon's aim and muzzle, its health bar and its
// indicator target, and the numbers of its kind.
NPCAttack* ArmNpc(World& world, GameObject& npc, const char* shotClip, const EnemyKind& kind,
                  const NPCAttack::MarkerDamage& markerDamage) {
  AudioSource* voice = npc.AddComponent<AudioSource>();
  voice->spatial = true;
  voice->maxDistance = 400.0f;
  NPCAttack* attack = npc.AddComponent<NPCAttack>();
  attack->useRaycast = true;
  attack->firesnd = Clip(world, shotClip);
  attack->fireVolume = 0.9f;
  attack->aSource = voice;
  // The design's default eases the upper body in over minutes; a tenth of it per second reads better.
  attack->smoothIKShiftSpeed = 0.05f;
  attack->bulletDirection = Child(npc, "Muzzle");
  if (GameObject* flash = Child(npc, "MuzzleFlash").get()) attack->muzzleFlash = flash->GetComponent<MeshRenderer>();
  attack->damage = kind.damage;
  attack->markerDamage = markerDamage;
  attack->burstShots = kind.burstShots;
  attack->randomShots = kind.randomShots;
  attack->fireRate = kind.fireRate;
  attack->inaccuracy = kind.inaccuracy;
  attack->Error = kind.spread;
  if (NpcBrain* brain = npc.GetComponent<NpcBrain>()) {
    brain->shootRange = kind.shootRange;
    brain->shootDelay = kind.shootDelay;
    brain->shotDuration = kind.shotDuration;
  }
  AddNpcHealthBar(npc);
  AddIndicatorTarget(npc);
  return attack;
}

NpcTemplateDesc Desc(const char* name, const EnemyKind& kind) {
  NpcTemplateDesc desc;
  desc.name = name;
  desc.hitPoints = kind.hitPoints;
  return desc;
}

GameObject* BuildSniper(World& world, std::shared_ptr<const SkinnedMesh> mesh, const EnemyRoster& roster) {
  NpcTemplateDesc desc = Desc(NpcPrefabs::kSniper, roster.marksmen);
  desc.ragdoll = true;
  desc.weapon = WeaponModel::SniperRifle;
  desc.muzzleReach = 1.05f;
  GameObject* npc = NpcTemplates::Build(world, desc, std::move(mesh));
  NpcBrain* brain = npc->GetComponent<NpcBrain>();
  brain->standWatch = true;
  brain->crouchBeyond = 60.0f;  // a marksman takes a knee for the long shot
  npc->AddComponent<AimSolver>();
  NPCAttack* attack = ArmNpc(world, *npc, "shot_sniper_rifle", roster.marksmen, roster.markerDamage);
  attack->force = 40.0f;
  attack->AimIKComponent = npc->GetComponent<AimSolver>();
  return npc;
}

// The heavy gunner: slow, and firing long bursts of tracer rounds, pooled projectiles a
// player sees coming, spread wide enough that cover and movement pay.
GameObject* BuildGunner(World& world, std::shared_ptr<const SkinnedMesh> mesh, const EnemyRoster& roster) {
  NpcTemplateDesc desc = Desc(NpcPrefabs::kGunner, roster.gunners);
  desc.weapon = WeaponModel::BattleRifle;
  desc.muzzleReach = 0.9f;
  GameObject* npc = NpcTemplates::Build(world, desc, std::move(mesh));
  NpcBrain* brain = npc->GetComponent<NpcBrain>();
  brain->walkSpeed = 1.2f;
  brain->runSpeed = 2.6f;
  npc->AddComponent<AimSolver>();
  NPCAttack* attack = ArmNpc(world, *npc, "shot_assault_rifle", roster.gunners, roster.markerDamage);
  attack->useRaycast = false;
  attack->bulletForce = 90.0f;
  attack->_errorMultiplier = 0.5f;  // with a spread of 6, about a degree and a half either way
  attack->AimIKComponent = npc->GetComponent<AimSolver>();
  return npc;
}

GameObject* BuildZombie(World& world, std::shared_ptr<const SkinnedMesh> mesh, const EnemyRoster& roster) {
  NpcTemplateDesc desc = Desc(NpcPrefabs::kZombie, roster.zombies);
  desc.armed = false;
  desc.zombie = true;
  GameObject* npc = NpcTemplates::Build(world, desc, std::move(mesh));
  NpcBrain* brain = npc->GetComponent<NpcBrain>();
  brain->eyeHeight = 1.5f;
  brain->walkSpeed = 1.1f;
  brain->runSpeed = 2.8f;
  NPCAttack* attack = ArmNpc(world, *npc, "zombie_growl", roster.zombies, roster.markerDamage);
  attack->isMeleeAttack = true;
  attack->force = 5.0f;
  return npc;
}

GameObject* BuildEnemyBullet(World& world) {
  GameObject* bullet = world.Create(NpcPrefabs::kEnemyBullet, nullptr, false);
  // A hot streak a little longer than one frame's flight, so it reads as a tracer.
  GameObject* streak = world.Create("Streak", &bullet->transform());
  streak->transform().SetLocalScale({0.03f, 0.03f, 1.2f});
  streak->transform().SetLocalPosition({0, 0, 0.6f});
  streak->AddComponent<MeshRenderer>(MeshLibrary::Box(), Material{{1.0f, 0.78f, 0.40f, 1.0f}, 1.0f, true});
  bullet->AddComponent<EnemyProjectile>();
  return bullet;
}

}  // namespace

GameObject* NpcPrefabs::BuildRifleman(World& world, std::shared_ptr<const SkinnedMesh> mesh, const char* name, Faction factionNum,
                                      const EnemyKind& kind, const NPCAttack::MarkerDamage& markerDamage) {
  NpcTemplateDesc desc = Desc(name, kind);
  desc.weapon = WeaponModel::BattleRifle;
  desc.factionNum = factionNum;
  GameObject* npc = NpcTemplates::Build(world, desc, std::move(mesh));
  npc->AddComponent<AimSolver>();
  NPCAttack* attack = ArmNpc(world, *npc, "shot_assault_rifle", kind, markerDamage);
  attack->AimIKComponent = npc->GetComponent<AimSolver>();
  return npc;
}

void NpcPrefabs::Register(World& world, const EnemyRoster& roster) {
  world.RegisterPrefab(kSoldier, [looks = Wardrobe(SoldierLooks()), roster](World& w) {
    return BuildRifleman(w, looks(), kSoldier, NpcTemplateDesc{}.factionNum, roster.riflemen, roster.markerDamage);
  });
  world.RegisterPrefab(kSniper, [looks = Wardrobe(SniperLooks()), roster](World& w) { return BuildSniper(w, looks(), roster); });
  world.RegisterPrefab(kZombie, [looks = Wardrobe(ZombieLooks()), roster](World& w) { return BuildZombie(w, looks(), roster); });
  world.RegisterPrefab(kGunner, [looks = Wardrobe(GunnerLooks()), roster](World& w) { return BuildGunner(w, looks(), roster); });
  world.RegisterPrefab(kEnemyBullet, [](World& w) { return BuildEnemyBullet(w); });
}
