// The engine's own cost per frame: lifecycle bookkeeping, frame calls, timers and routines for
// many live components, with nothing else running.
#include <benchmark/benchmark.h>

#include "BudgetReporter.h"
#include "platform/engine/Engine.h"

namespace {

class Spinner : public Component {
 public:
  // Scaling by the frame time keeps the turn rate independent of frame length: a 1/60 s step gives
  // 90 / 60 = 1.5 a frame.
  void OnFrame() override { transform().Rotate(glm::vec3(0, 90.0f * Time::deltaTime(), 0)); }
};

class Waiter : public Component {
 public:
  void OnStarted() override { StartRoutine(Loop()); }
  Routine Loop() {
    // Never finishes; each pass suspends for 0.1 s, about six frames of 1/60 s.
    for (;;) co_await Seconds{0.1};
  }
};

void FrameWithUpdatingComponents(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.Create("spinner")->AddComponent<Spinner>();
  // Run one frame untimed, so first-frame work stays out of the measurement.
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
  state.counters["components"] = count;
}
BENCHMARK(FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMillisecond);

void FrameWithWaitingRoutines(benchmark::State& state) {
  Log::SetQuiet(true);
  World world;
  // All the waiters begin together, so their wake-ups bunch into the same frames and the reported
  // time averages busy and idle ones.
  for (int i = 0; i < 1000; ++i) world.Create("waiter")->AddComponent<Waiter>();
  world.Frame(1.0 / 60);
  for (auto _ : state) world.Frame(1.0 / 60);
}
BENCHMARK(FrameWithWaitingRoutines)->Unit(benchmark::kMillisecond);

}  // namespace

SCOPELINE_BENCHMARK_MAIN();
