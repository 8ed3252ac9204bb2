/*
 * Gives each test a fresh world that moves only when the test steps it, a sixtieth of a second at
 * a time. Systems are added first, then the prefabs, and then listeners on the shared damage hub
 * start counting. A test places boxes and characters, runs some seconds and reads the counters or
 * the components' state. Game speed, random numbers and the hub live outside the world, so they
 * are set or released around every test.
 */
#pragma once
// A small battlefield for the enemy marksmen: physics, silent sound, headless input, a floor,
// the kit's and the NPCs' prefabs, and a note of every hit the damage indicator was handed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "behaviours/DamageNotificationHub.h"
#include "behaviours/DamageRecord.h"
#include "behaviours/IndicatorRecord.h"
#include "content/NpcPrefabs.h"
#include "mission/NPCAttack.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/Kit.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiSystem.h"

class EnemyMarksmenWorld : public testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  EnemyMarksmenWorld() {
    // Speed and random state are global: without these two calls a test could depend on whichever
    // ran before it.
    GameSpeed::Restore();
    Random::Seed(5);
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.AddSystem(AudioSystem::Silent());
    physics = world.system<PhysicsWorld>();
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    // The callbacks hold this fixture's pointer, so both ids are kept for the destructor to remove
    // them before the fixture is gone.
    damageListener = DamageNotificationHub::onDamage.AddListener([this](const DamageRecord&) { ++damagePosts; });
    indicatorListener = DamageNotificationHub::onNewIndicator.AddListener([this](const IndicatorRecord& record) {
      ++indicatorPosts;
      lastIndicatorSender = record.Sender.get();
    });
  }
  ~EnemyMarksmenWorld() override {
    // The hub outlives every test world.
    DamageNotificationHub::onDamage.RemoveListener(damageListener);
    DamageNotificationHub::onNewIndicator.RemoveListener(indicatorListener);
    GameSpeed::Restore();
  }

  GameObject* Box(const std::string& name, const glm::vec3& centre, const glm::vec3& size, int layer = 0) {
    GameObject* object = world.Create(name);
    object->layer = layer;
    object->transform().SetPosition(centre);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
  }
  // The slab is 1 m thick and centred at -0.5, which puts its top at y = 0, the height the tests
  // use for feet.
  void Floor() { Box("Floor", {0, -0.5f, 0}, {300, 1, 300}); }

  GameObject* Spawn(const char* prefab, const glm::vec3& feet) {
    GameObject* npc = world.Instantiate(prefab);
    // The place is set while the copy is still to be activated, so whatever activation starts
    // begins at the right spot.
    npc->transform().SetPosition(feet);
    npc->SetActive(true);
    return npc;
  }
  GameObject* SpawnPlayer(const glm::vec3& feet) {
    GameObject* p = world.Instantiate("Player");
    p->transform().SetPosition(feet);
    p->SetActive(true);
    // The player's Walker gets its physics only after it has been placed and activated.
    p->GetComponent<Walker>()->EnablePhysics();
    return p;
  }

  void Frame() { world.Frame(kStep); }
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame, so 0.3 s is 18 frames even if the division lands
    // just under. Anything below half a step runs no frame.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(kStep);
  }

  World world;
  PhysicsWorld* physics = nullptr;  // owned by the world
  int damagePosts = 0;              // damage records handed to the hub
  int indicatorPosts = 0;           // indicator records handed to the hub
  // Kept only to compare identities, and null until an indicator with a sender is posted.
  const GameObject* lastIndicatorSender = nullptr;
  ListenerId damageListener;
  ListenerId indicatorListener;
};
