// What physics costs a frame: 10,000 ray casts across a battlefield (more than a busy frame of
// shots, crosshair and auto-fire checks and projectile look-aheads), and one physics step with
// 50 walkers' capsules on terrain, each against the 16.7 ms budget of a frame at 60 per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BudgetReporter.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace {

constexpr int kSamples = 129;     // terrain samples per side
constexpr float kCell = 2.0f;     // metres between samples: a 256 m field
constexpr int kWalkers = 50;
constexpr int kRays = 10000;

// Rolling hills, a scattering of crates and 50 NPC capsules standing on the ground.
class Battlefield {
 public:
  Battlefield() {
    Log::SetQuiet(true);
    world.AddSystem(std::make_unique<PhysicsWorld>());
    physics = world.system<PhysicsWorld>();
    std::vector<float> heights;
    for (int row = 0; row < kSamples; ++row)
      for (int column = 0; column < kSamples; ++column)
        heights.push_back(3.0f * std::sin(static_cast<float>(column) * 0.15f) * std::cos(static_cast<float>(row) * 0.11f));
    world.Create("Terrain")->AddComponent<HeightFieldCollider>()->SetHeights(kSamples, kSamples, std::move(heights), kCell);
    for (int i = 0; i < 100; ++i) {
      GameObject* crate = world.Create("Crate");
      crate->transform().SetPosition({20.0f + static_cast<float>(i % 10) * 22.0f, 4.0f, 20.0f + static_cast<float>(i / 10) * 22.0f});
      crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    }
    for (int i = 0; i < kWalkers; ++i) {
      GameObject* npc = world.Create("Npc");
      npc->layer = PhysicsLayers::kNpc;
      npc->transform().SetPosition({30.0f + static_cast<float>(i % 10) * 20.0f, 6.0f, 40.0f + static_cast<float>(i / 10) * 35.0f});
      auto* capsule = npc->AddComponent<CapsuleCollider>();
      capsule->SetRadius(0.4f);
      capsule->SetHeight(1.8f);
      auto* body = npc->AddComponent<PhysicsBody>();
      body->SetMass(70.0f);
      body->SetFreezeRotation(true);
      walkers.push_back(body);
    }
    for (int i = 0; i < 100; ++i) physics->Step(0.02f);  // settle onto the ground
  }

  World world;
  PhysicsWorld* physics = nullptr;     // owned by the world
  std::vector<PhysicsBody*> walkers;   // pushed about every step so none of them sleeps
};

void RayCasts10000(benchmark::State& state) {
  Battlefield field;
  std::vector<glm::vec3> directions;
  for (int i = 0; i < kRays; ++i) {
    const float yaw = static_cast<float>(i) * 2.399963f;  // golden angle: an even spread
    const float pitch = -0.05f - 0.3f * static_cast<float>(i % 17) / 17.0f;
    directions.emplace_back(std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch));
  }
  const glm::vec3 eye(128, 12, 128);
  int hits = 0;
  for (auto _ : state) {
    for (const glm::vec3& direction : directions) hits += field.physics->RayCast(eye, direction, 500.0f).has_value();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RayCasts10000)->Unit(benchmark::kMillisecond);

void StepWith50Capsules(benchmark::State& state) {
  Battlefield field;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < field.walkers.size(); ++i) {
      const float angle = static_cast<float>(frame + static_cast<int>(i)) * 0.05f;
      field.walkers[i]->SetVelocity({3.0f * std::cos(angle), field.walkers[i]->velocity().y, 3.0f * std::sin(angle)});
    }
    field.physics->Step(0.02f);
  }
}
BENCHMARK(StepWith50Capsules)->Unit(benchmark::kMillisecond);

}  // namespace

SCOPELINE_BENCHMARK_MAIN();
