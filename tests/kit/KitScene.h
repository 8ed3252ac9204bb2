#pragma once
// A small world for the kit's tests: physics, headless input, silent sound and the interface,
// a floor to stand on, the kit's "Player" prefab, damage receivers that write down every hit,
// and a clock driven through the world's real frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/Kit.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiSystem.h"

// Stands in for an NPC's hit zone or the practice target: keeps every hit it was given.
class HitRecorder : public Component, public DamageReceiver {
 public:
  float hitPoints = 100.0f;
  bool npc = true;             // answers as an NPC body part
  Faction factionNumber = Faction::None;
  int bodyType = 0;            // HitBodyType
  std::vector<DamageInfo> hits;

  void ReceiveDamage(const DamageInfo& hit) override {
    hits.push_back(hit);
    hitPoints -= hit.damage;
  }
  float remainingHitPoints() const override { return hitPoints; }
  bool isNpcBodyPart() const override { return npc; }
  Faction faction() const override { return factionNumber; }
  int hitBodyType() const override { return bodyType; }
  float totalDamage() const {
    float sum = 0;
    for (const DamageInfo& h : hits) sum += h.damage;
    return sum;
  }
};

// Numbers for the weapons the game's data lists, handed over as a mission hands them: the kit
// alone has none for them.
struct KitTuning {
  KitWeapon weapon;
  WeaponTuning tuning;
};
inline constexpr KitTuning kKitTunings[] = {
    //                                    damage rate clip ammo max  zoom stability
    {KitWeapon::DesertEagle, {WeaponType::Assault, 35, 0.3f, 7, 28, 56, 45, 0.6f}},
    {KitWeapon::Carbine, {WeaponType::Assault, 25, 0.1f, 30, 120, 240, 40, 0.5f}},
    {KitWeapon::KochMS590, {WeaponType::Sniper, 300, 1.3f, 5, 30, 50, 12, 0.3f}},
    {KitWeapon::FNScar, {WeaponType::Assault, 45, 0.16f, 20, 100, 200, 20, 0.4f}},
    {KitWeapon::ShotGun, {WeaponType::Assault, 112, 0.9f, 6, 32, 48, 50, 0.8f}},
};

class KitScene : public testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  KitScene() {
    GameSpeed::Restore();
    Random::Seed(7);
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.AddSystem(AudioSystem::Silent());
    input = world.system<InputSystem>();
    physics = world.system<PhysicsWorld>();
    RegisterKitPrefabs(world);
  }
  ~KitScene() override {
    GameSpeed::Restore();
  }

  KitHooks& hooks() { return KitHooks::Of(world); }

  BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0) {
    GameObject* object = world.Create(name);
    object->layer = layer;
    object->transform().SetPosition(position);
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  void Floor() { Box("Floor", {0, -0.5f, 0}, {200, 1, 200}); }

  // A 1 x 2 x 1 m target standing with its feet at `feet`, on the NPC layer.
  HitRecorder* Target(const glm::vec3& feet, float hitPoints = 100.0f) {
    BoxCollider* box = Box("Target", feet + glm::vec3(0, 1, 0), {1, 2, 1}, PhysicsLayers::kNpc);
    box->gameObject().tag = "Flesh";
    auto* recorder = box->gameObject().AddComponent<HitRecorder>();
    recorder->hitPoints = hitPoints;
    return recorder;
  }

  // The prefab placed at `feet` looking along -Z, activated, and handed to physics if asked.
  GameObject* SpawnPlayer(const glm::vec3& feet = {0, 0, 0}, bool physicsOn = true) {
    GameObject* p = world.Instantiate("Player");
    p->transform().SetPosition(feet);
    for (WeaponController* weapon : p->GetComponentsInChildren<WeaponController>(true))
      for (const KitTuning& t : kKitTunings)
        if (weapon->gameObject().name == kKitWeaponNames[static_cast<size_t>(t.weapon)]) weapon->Tune(t.tuning);
    p->SetActive(true);
    if (physicsOn) p->GetComponent<Walker>()->EnablePhysics();
    player = p->GetComponent<PlayerController>();
    return p;
  }
  WeaponSwitcher* switcher() { return player->gameObject().GetComponentInChildren<WeaponSwitcher>(true); }
  WeaponController* Weapon(KitWeapon w) { return switcher()->slot(static_cast<int>(w)); }
  WeaponController* Hold(KitWeapon w) {
    switcher()->Select(static_cast<int>(w));
    return Weapon(w);
  }
  ScriptedInput* Script() {
    if (!script) script = world.Create("Autoplay")->AddComponent<ScriptedInput>();
    return script;
  }

  void Frame() { world.Frame(kStep); }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(kStep);
  }
  // Runs frames until `done` holds or `seconds` pass; false if it never held.
  template <class Pred>
  bool RunUntil(Pred done, float seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world.Frame(kStep);
    }
    return done();
  }

  World world;
  InputSystem* input = nullptr;      // owned by the world
  PhysicsWorld* physics = nullptr;   // owned by the world
  PlayerController* player = nullptr;
  ScriptedInput* script = nullptr;
};
