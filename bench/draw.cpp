// Draw time per frame at 1280x720 for a busy mission view: 2,000 meshes (terrain, props and
// soldiers), 1,000 particles and 200 interface rectangles, measured against the 16.7 ms frame
// budget. Needs a display (Xvfb with Mesa's software renderer in CI); without one it says so.
// SCOPELINE_BENCH_SCREENSHOT=file.png also saves the scene it measures, to look at.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/HumanoidRig.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PictureQuality.h"
#include "platform/render/TracerLine.h"

namespace {
// The terrain, each soldier and each scattered prop count as one towards this; the crane comes on
// top.
constexpr int kMeshes = 2000;
constexpr int kParticles = 1000;
constexpr int kOverlayRectangles = 200;

// Height of the ground at a point: gentle waves, plus a slope that starts beyond z = -150 and
// rises a quarter of a unit per unit, 25 at z = -250. The terrain mesh and everything placed on it
// use this same function, so objects stand on the surface.
float Hills(float x, float z) {
  return 3.0f * std::sin(x * 0.03f) * std::cos(z * 0.025f) + 6.0f * std::sin(x * 0.011f + 1.0f) +
         std::max(0.0f, -z - 150.0f) * 0.25f;
}

// Places a mesh with at.y measured from the ground, not from zero. Returns 1 so that a caller can
// add it to its mesh count.
int AddMesh(World& world, std::shared_ptr<const Mesh> mesh, glm::vec3 at, float yaw, Material look = {}) {
  GameObject* object = world.Create("prop");
  object->transform().SetPosition({at.x, Hills(at.x, at.z) + at.y, at.z});
  object->transform().SetEulerAngles({0, yaw, 0});
  object->AddComponent<MeshRenderer>(std::move(mesh), look);
  return 1;
}

void BuildScene(World& world) {
  Camera* camera = world.Create("MainCamera")->AddComponent<Camera>();
  camera->transform().SetPosition({0, Hills(0, 20) + 3.0f, 20});
  camera->transform().SetEulerAngles({-4, 0, 0});
  camera->fieldOfView = 55.0f;
  Light* sun = world.Create("sun")->AddComponent<Light>();
  sun->transform().SetEulerAngles({-35, 150, 0});
  sun->intensity = 1.1f;
  world.Create("air")->AddComponent<Atmosphere>();

  TerrainDesc ground;
  ground.size = {800, 800};
  ground.cells = {96, 96};
  ground.height = Hills;
  ground.lowHeight = -8.0f;
  ground.highHeight = 20.0f;
  // The terrain mesh already contains the heights, so it must sit at y = 0; passing -Hills(0, 0)
  // cancels the ground height that AddMesh adds.
  int meshes = AddMesh(world, MeshLibrary::Terrain(ground), {0, -Hills(0, 0), 0}, 0);

  // Soldiers in three squads, one skinned figure each, enemies in red so they read at range.
  HumanoidLook enemyLook;
  enemyLook.shirt = {0.62f, 0.16f, 0.12f, 1};
  const auto enemy = MeshLibrary::Humanoid(enemyLook);
  // The index sets the place: soldier 7 stands at x = -30 + 15.4 = -14.6 and, with 7 % 5 = 2, at z
  // = -25 - 18 = -43.
  for (int i = 0; i < 30; ++i) {
    const glm::vec3 at{-30.0f + 2.2f * static_cast<float>(i), 0, -25.0f - 9.0f * static_cast<float>(i % 5)};
    GameObject* npc = world.Create("npc");
    npc->transform().SetPosition({at.x, Hills(at.x, at.z), at.z});
    npc->transform().SetEulerAngles({0, 180.0f + 13.0f * i, 0});
    HumanoidRig::Build(world, &npc->transform(), enemy);
    ++meshes;
  }
  // Tree is listed twice, so it is picked twice as often as the others.
  const PropModel scatter[] = {PropModel::Tree, PropModel::Rock, PropModel::Crate, PropModel::Barrel, PropModel::Tree,
                               PropModel::Palm, PropModel::Wall, PropModel::House, PropModel::Container, PropModel::Car,
                               PropModel::LampPost};
  // A fixed seed gives the same scene on every run, so that timings can be compared.
  uint32_t seed = 7;
  // A linear congruential generator: the unsigned product wraps at 2^32, and dividing by 2^32
  // brings it to between 0 and 1. The largest seeds round up to exactly 1 as a float, which is why
  // the index below is also taken % 11.
  auto next = [&]() { return (seed = seed * 1664525u + 1013904223u) / 4294967296.0f; };
  // Fills up to kMeshes. A rejected spot adds nothing, so after the terrain and 30 soldiers
  // exactly 1969 props are placed.
  while (meshes < kMeshes) {
    const PropModel model = scatter[static_cast<int>(next() * 11) % 11];
    const float x = (next() - 0.5f) * 500.0f;
    const float z = 5.0f - next() * 420.0f;
    if (std::abs(x) < 6.0f && z > -20.0f) continue;  // keep the view open in front of the camera
    meshes += AddMesh(world, MeshLibrary::Prop(model), {x, 0, z}, next() * 360.0f);
  }
  AddMesh(world, MeshLibrary::Prop(PropModel::Crane), {40, 0, -160}, 30);

  // Smoke from a burning car, dust where shots land: about kParticles alive at once.
  const struct {
    ParticlePreset preset;
    glm::vec3 at;
    int count;
  } effects[] = {{ParticlePreset::Smoke, {-9, 1, -15}, 300}, {ParticlePreset::Dust, {5, 0.5f, -5}, 350},
                 {ParticlePreset::Smoke, {14, 1, -40}, 350}};
  // The three counts, 300 + 350 + 350, add up to kParticles.
  for (const auto& e : effects) {
    ParticleSettings s = ParticleSettings::Preset(e.preset);
    s.looping = false;
    s.maxParticles = e.count;
    // A million seconds, with looping off: no particle dies or is replaced while the benchmark
    // runs, so each frame draws the same number.
    s.lifetime = {1e6f, 1e6f};
    s.speed = {0.5f, 2.5f};
    s.drag = 0.8f;
    s.gravity = -0.02f;
    s.spread = 35.0f;
    s.endSize = 1.0f;
    s.endColor = s.startColor;
    s.size *= 2.5f;
    ParticleEmitter* fx = world.Create("fx")->AddComponent<ParticleEmitter>(s);
    fx->transform().SetPosition({e.at.x, Hills(e.at.x, e.at.z) + e.at.y, e.at.z});
    fx->transform().SetEulerAngles({90, 0, 0});
    fx->Emit(e.count);
    // 90 steps of 1/60 s move the particles on by 1.5 s. This must follow Emit, as there is
    // nothing to move before it.
    for (int i = 0; i < 90; ++i) fx->Simulate(1.0f / 60.0f);  // let them spread out into a plume
  }
  TracerLine* tracer = world.Create("tracer")->AddComponent<TracerLine>();
  // Long enough for the tracer to stay in view for the whole measurement.
  tracer->lifetime = 1e9f;
  tracer->Show(camera->transform().position() + glm::vec3(0.3f, -0.3f, -1.0f), {-12, Hills(-12, -60) + 1.2f, -60});
}

// The HUD's worth of rectangles: corner panels, buttons and their shadows.
void FillOverlay(Overlay& overlay) {
  // Ten rows of twenty, all inside 1280x720: the last column ends at 20 + 19 * 62 + 56 = 1254. The
  // first hundred fill five rows from y = 20, the rest five rows from y = 560, the last ending at
  // 680 + 24 = 704.
  for (int i = 0; i < kOverlayRectangles; ++i) {
    const float x = 20.0f + static_cast<float>(i % 20) * 62.0f;
    const float y = i < 100 ? 20.0f + static_cast<float>(i / 20) * 22.0f : 560.0f + static_cast<float>((i - 100) / 20) * 30.0f;
    overlay.AddQuad(0, {x, y}, {x + 56.0f, y + (i < 100 ? 16.0f : 24.0f)}, {0.05f, 0.08f, 0.1f, 0.45f});
  }
}

// What one measurement needs kept alive. `renderer` is a borrowed pointer; the world owns the
// object.
struct Stage {
  World world;
  std::unique_ptr<Window> window;
  GlRenderer* renderer = nullptr;
};

// Opens the window, then creates the renderer on it, then builds the scene. Returns null if the
// window or the renderer can't be had.
std::unique_ptr<Stage> OpenStage() {
  auto stage = std::make_unique<Stage>();
  stage->window = Window::Open({});
  if (!stage->window) return nullptr;
  auto renderer = GlRenderer::Create(*stage->window, PictureQuality::ForLevel(2));
  if (!renderer) return nullptr;
  // Taken before the move below, which leaves the local pointer empty.
  stage->renderer = renderer.get();
  stage->world.AddSystem(std::make_unique<Overlay>());
  stage->world.AddSystem(std::move(renderer));
  BuildScene(stage->world);
  return stage;
}

void DrawFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under Xvfb (DISPLAY=:99) to measure drawing");
    return;
  }
  const auto stage = OpenStage();
  if (!stage) {
    state.SkipWithError("no OpenGL ES 3 window could be opened");
    return;
  }
  Overlay& overlay = *stage->world.system<Overlay>();
  // The warm-up runs whole world frames, while the timed loop calls only the renderer's end of
  // frame, so updating the scene is not part of the figure.
  for (int i = 0; i < 3; ++i) {  // first frames upload every mesh; keep that out of the figure
    FillOverlay(overlay);
    stage->world.Frame(1.0 / 60.0);
  }
  if (const char* png = std::getenv("SCOPELINE_BENCH_SCREENSHOT")) {
    FillOverlay(overlay);
    stage->renderer->RequestScreenshot(png);
    stage->world.Frame(1.0 / 60.0);
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // The overlay is cleared with each frame, so it is filled again every time; that small cost is
    // included in the figure.
    FillOverlay(overlay);
    stage->renderer->EndOfFrame(stage->world);  // draw, present (which waits for the frame), clear
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // With no iterations the figure is 0 instead of a division by zero.
  const double ms = state.iterations() ? seconds * 1000.0 / static_cast<double>(state.iterations()) : 0.0;
  const RenderStats& stats = stage->renderer->stats();
  std::printf("draw at 1280x720: %.2f ms per frame (budget 16.7 ms), %d meshes, %d particles, %d overlay triangles\n", ms,
              stats.meshes, stats.particles, stats.overlayTriangles);
  state.counters["ms_per_frame"] = ms;
  state.counters["meshes_drawn"] = stats.meshes;
  state.counters["particles"] = stats.particles;
  state.counters["overlay_triangles"] = stats.overlayTriangles;
  state.counters["budget_ms"] = 16.7;
}
// Real time, because waiting for the frame to be presented uses little processor time and would
// otherwise go missing from the result. At least three seconds of frames are measured.
BENCHMARK(DrawFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}  // namespace

// Without a display the benchmark is still started and skips itself with an error; the exit code
// stays 0, so a machine without one doesn't fail.
int main(int argc, char** argv) {
  Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  if (!std::getenv("DISPLAY")) std::printf("bench_draw: no display, nothing measured (run under Xvfb with DISPLAY set)\n");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
