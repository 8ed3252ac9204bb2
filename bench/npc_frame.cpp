// One frame of game logic and physics with 1, 10 and 50 live NPCs hunting the player over a
// height field: their looks round, steering, ground rays, attacks, shots and the physics step,
// headless, against the 16.7 ms budget of a frame at 60 per second.
#include <glm/gtc/constants.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BudgetReporter.h"
#include "content/NpcPrefabs.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/Kit.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRegistry.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr int kSamples = 129;     // terrain samples per side
constexpr float kCell = 2.0f;     // metres between samples: a 256 m field
constexpr double kFrame = 1.0 / 60.0;

float HeightAt(float x, float z) { return 3.0f * std::sin(x * 0.075f) * std::cos(z * 0.055f); }

// Rolling hills with crates for cover, the kit's player in the middle, and NPCs in a ring
// round it, every one told to hunt the player.
class Hunt {
 public:
  explicit Hunt(int npcs) {
    Log::SetQuiet(true);
    Random::Seed(1);
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.AddSystem(AudioSystem::Silent());
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    std::vector<float> heights;
    for (int row = 0; row < kSamples; ++row)
      for (int column = 0; column < kSamples; ++column)
        heights.push_back(HeightAt(static_cast<float>(column) * kCell - 128.0f, static_cast<float>(row) * kCell - 128.0f));
    GameObject* terrain = world.Create("Terrain");
    terrain->transform().SetPosition({-128, 0, -128});
    terrain->AddComponent<HeightFieldCollider>()->SetHeights(kSamples, kSamples, std::move(heights), kCell);
    for (int i = 0; i < 40; ++i) {
      const float angle = static_cast<float>(i) * 2.399963f;
      const float reach = 15.0f + static_cast<float>(i % 7) * 6.0f;
      GameObject* crate = world.Create("Crate");
      const float x = reach * std::cos(angle);
      const float z = reach * std::sin(angle);
      crate->transform().SetPosition({x, HeightAt(x, z) + 0.8f, z});
      crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    }
    GameObject* player = world.Instantiate("Player");
    player->transform().SetPosition({0, HeightAt(0, 0) + 0.1f, 0});
    player->SetActive(true);
    player->GetComponent<Walker>()->EnablePhysics();
    player->GetComponent<PlayerController>()->invulnerable = true;  // it must outlive the run
    const char* kinds[] = {NpcPrefabs::kSoldier, NpcPrefabs::kSoldier, NpcPrefabs::kZombie};
    for (int i = 0; i < npcs; ++i) {
      const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(npcs);
      const float reach = 45.0f + static_cast<float>(i % 5) * 10.0f;
      const float x = reach * std::cos(angle);
      const float z = reach * std::sin(angle);
      GameObject* npc = world.Instantiate(kinds[i % 3]);
      npc->transform().SetPosition({x, HeightAt(x, z), z});
      npc->SetActive(true);
      NpcBrain* brain = npc->GetComponent<NpcBrain>();
      brain->huntPlayer = true;
      brain->shootRange = 30.0f;
    }
    // Past the first frames' creation and starts, into the steady hunt.
    for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  }

  World world;
};

void FrameWithHuntingNpcs(benchmark::State& state) {
  const int npcs = static_cast<int>(state.range(0));
  Hunt hunt(npcs);
  for (auto _ : state) hunt.world.Frame(kFrame);
  state.counters["npcs"] = npcs;
  state.counters["alive"] = NpcRegistry::Of(hunt.world).count();
}
// The hunt changes as it goes (the ring closes in, the NPCs start shooting), so every count
// plays the same 20 s of it: a count left to run as long as the clock allows would be timed
// over a different part of the hunt from the others.
constexpr int kFramesTimed = 1200;
BENCHMARK(FrameWithHuntingNpcs)->Arg(1)->Arg(10)->Arg(50)->Iterations(kFramesTimed)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

SCOPELINE_BENCHMARK_MAIN();
