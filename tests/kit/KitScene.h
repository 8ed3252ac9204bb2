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
  int factionNumber = 0;
  int bodyType = 0;            // HitBodyType
  std::vector<DamageInfo> hits;

  void ReceiveDamage(const DamageInfo& hit) override {
    hits.push_back(hit);
    hitPoints -= hit.damage;
  }
  float remainingHitPoints() const override { return hitPoints; }
  bool isNpcBodyPart() const override { return npc; }
  int faction() const override { return factionNumber; }
  int hitBodyType() const override { return bodyType; }
  float totalDamage() const {
    float sum = 0;
    for (const DamageInfo& h : hits) sum += h.damage;
    return sum;
  }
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
