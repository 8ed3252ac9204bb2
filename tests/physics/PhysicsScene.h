#pragma once
// A small world with physics for the physics tests: boxes, balls, terrain and bodies made in
// one line each, and a clock driven through the world's real frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

class PhysicsScene : public testing::Test {
 protected:
  PhysicsScene() {
    GameSpeed::Restore();
    world.AddSystem(std::make_unique<PhysicsWorld>());
    physics = world.system<PhysicsWorld>();
  }

  static constexpr float kStep = 0.02f;

  GameObject* Object(const std::string& name, const glm::vec3& position, int layer = 0, Transform* parent = nullptr) {
    GameObject* object = world.Create(name, parent);
    object->layer = layer;
    object->transform().SetPosition(position);
    return object;
  }
  BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f), int layer = 0) {
    auto* box = Object(name, position, layer)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  // A ball with a dynamic body.
  PhysicsBody* Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f, int layer = 0) {
    GameObject* object = Object(name, position, layer);
    object->AddComponent<SphereCollider>()->SetRadius(radius);
    return object->AddComponent<PhysicsBody>();
  }
  // A 20 m square of terrain whose height rises `slope` metres per metre along +X from `base`,
  // its first corner at `corner`.
  HeightFieldCollider* Terrain(const glm::vec3& corner, float base, float slope = 0.0f) {
    constexpr int kSamples = 11;
    constexpr float kCell = 2.0f;
    std::vector<float> heights;
    for (int row = 0; row < kSamples; ++row)
      for (int column = 0; column < kSamples; ++column) heights.push_back(base + slope * kCell * static_cast<float>(column));
    auto* field = Object("Terrain", corner)->AddComponent<HeightFieldCollider>();
    field->SetHeights(kSamples, kSamples, std::move(heights), kCell);
    return field;
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(kStep);
  }
  std::optional<RayHit> Down(const glm::vec3& from, const QueryFilter& filter = {}) {
    return physics->RayCast(from, {0, -1, 0}, PhysicsWorld::kUnlimited, filter);
  }

  World world;
  PhysicsWorld* physics = nullptr;  // owned by the world
};

// Writes down every trigger overlap its object is told about.
class TriggerLog : public Component {
 public:
  void OnTriggerEntered(Collider& other) override { entered.push_back(&other); }
  std::vector<Collider*> entered;  // in the order they were reported
};
