/*
 * Steps a small world frame by frame to check what hangs on its clocks: calls delayed by operation
 * name, coroutine waits, fixed steps, listener lists and each system's share of a frame. A test
 * builds its own World, adds a tiny component, sets the game speed where it needs one, then runs
 * 1/60 s frames and reads the counters or marks the component kept. Those records hold order as
 * well as number, so a wait that ends too early or too late shows up. The table suites name each
 * test after its row.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Recorder.h"

namespace {

// A component with one operation that counts its calls, for the timer tests.
class Counter : public Component {
 public:
  // The name is the only link between a timer and its code: Invoke("Tick", ...) must spell it as
  // it is registered here.
  Counter() {
    RegisterOperation("Tick", [this] { ++ticks; });
  }
  int ticks = 0;
};

// Frames of 1/60 s of real time until `seconds` of real time have passed.
void RunFor(World& world, double seconds) { Step(world, static_cast<int>(seconds * 60.0 + 0.5)); }

struct TimerCase {
  const char* name;
  float timeScale;
  float delay;
  double realSeconds;  // how long to run
  // Zero or one, since Invoke fires once; zero also means that the call must still be pending.
  int expectedTicks;
};

class Timers : public testing::TestWithParam<TimerCase> {};

// The delay is spent in game time, real seconds times the scale, so one delay of 0.35 is tried at
// several speeds.
TEST_P(Timers, FireInScaledGameTime) {
  const TimerCase& c = GetParam();
  World world;
  auto* counter = world.Create("c")->AddComponent<Counter>();
  GameSpeed::SlowTo(c.timeScale);
  counter->Invoke("Tick", c.delay);
  RunFor(world, c.realSeconds);
  EXPECT_EQ(counter->ticks, c.expectedTicks);
  EXPECT_EQ(counter->IsInvoking("Tick"), c.expectedTicks == 0);
}

// The rows end on either side of the due time. At scale 0.1 a delay of 0.35 needs 3.5 real
// seconds: 3.0 gives 0.30 and no tick, 3.6 gives 0.36 and one.
const TimerCase kTimerCases[] = {
    {"normal_before", 1.0f, 0.35f, 0.30, 0},
    {"normal_after", 1.0f, 0.35f, 0.40, 1},
    {"paused_never", 0.0f, 0.35f, 10.0, 0},
    {"slowed_before", 0.1f, 0.35f, 3.0, 0},
    {"slowed_after", 0.1f, 0.35f, 3.6, 1},
};
INSTANTIATE_TEST_SUITE_P(Scales, Timers, testing::ValuesIn(kTimerCases), [](const auto& i) { return std::string(i.param.name); });

TEST(TimersExtra, CancelRepeatAndDestroyedTargets) {
  World world;
  auto* counter = world.Create("c")->AddComponent<Counter>();
  counter->Invoke("Tick", 0.1f);
  counter->CancelInvoke("Tick");
  EXPECT_FALSE(counter->IsInvoking());
  counter->InvokeRepeating("Tick", 0.0f, 0.25f);
  // 1.01 s rounds to 61 frames, one more than a second, so rounding in the summed frame times
  // cannot lose the tick due at 1.0.
  RunFor(world, 1.01);
  EXPECT_EQ(counter->ticks, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
  // Without this the repeat would tick again at 1.25 and 1.5 during the next run, and the last
  // check of 5 would fail.
  counter->CancelInvoke();
  auto* doomed = world.Create("d")->AddComponent<Counter>();
  doomed->Invoke("Tick", 0.1f);
  world.Destroy(&doomed->gameObject());
  RunFor(world, 0.5);  // must not call into the freed component
  EXPECT_EQ(counter->ticks, 5);
}

TEST(TimersExtra, UnknownOperationIsAnErrorLine) {
  World world;
  auto* counter = world.Create("c")->AddComponent<Counter>();
  // Opened before Invoke, so the line is caught whether it is written at the call or when the
  // timer falls due.
  LogCapture log;
  counter->Invoke("Nope", 0);
  Step(world);
  EXPECT_TRUE(log.Contains("Nope"));
}

// Routines: a table of waits and when they end.
class Waiter : public Component {
 public:
  std::vector<std::string> marks;
  // The coroutine keeps its own copy of s but only a pointer to the component, so it must not be
  // resumed once the component is gone.
  Routine Game(double s) {
    co_await Seconds{s};
    marks.push_back("game");
  }
  Routine Real(double s) {
    co_await RealSeconds{s};
    marks.push_back("real");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame{};
    marks.push_back("frames");
  }
  Routine Child() {
    marks.push_back("child-begin");
    co_await Seconds{0.5};
    marks.push_back("child-end");
  }
  Routine Parent() {
    marks.push_back("parent-begin");
    // The child is awaited here, not handed to StartRoutine, which is what holds the parent until
    // the child has ended.
    co_await Child();
    marks.push_back("parent-end");
  }
};

// At scale 0.1 a game wait of 0.2 takes 2.0 real seconds. The first run makes 0.025 game seconds,
// the two together 0.205.
TEST(Routines, GameTimeStretchesWithTheScaleButRealTimeDoesNot) {
  World world;
  auto* w = world.Create("w")->AddComponent<Waiter>();
  GameSpeed::SlowTo(0.1f);
  w->StartRoutine(w->Game(0.2));
  w->StartRoutine(w->Real(0.2));
  RunFor(world, 0.25);
  EXPECT_EQ(w->marks, std::vector<std::string>{"real"});
  RunFor(world, 1.8);
  EXPECT_EQ(w->marks, (std::vector<std::string>{"real", "game"}));
}

TEST(Routines, PausedGameTimeHoldsButFramesAndRealTimeGoOn) {
  World world;
  auto* w = world.Create("w")->AddComponent<Waiter>();
  GameSpeed::SlowTo(0);
  w->StartRoutine(w->Game(0.1));
  w->StartRoutine(w->Frames(3));
  w->StartRoutine(w->Real(0.1));
  RunFor(world, 5);
  // Three frames take 0.05 s, less than the real wait of 0.1 s, hence this order.
  EXPECT_EQ(w->marks, (std::vector<std::string>{"frames", "real"}));
}

TEST(Routines, NestedRoutineRunsAtOnceAndParentContinuesWhenItEnds) {
  World world;
  auto* w = world.Create("w")->AddComponent<Waiter>();
  w->StartRoutine(w->Parent());
  // Checked before any frame: starting a routine runs it up to its first wait, through the nested
  // call too.
  EXPECT_EQ(w->marks, (std::vector<std::string>{"parent-begin", "child-begin"}));
  RunFor(world, 0.6);
  EXPECT_EQ(w->marks, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST(Routines, UntilWaitsForItsCondition) {
  World world;
  struct Gate : Component {
    bool open = false;
    bool passed = false;
    Routine Run() {
      co_await Until{[this] { return open; }};
      passed = true;
    }
  };
  auto* g = world.Create("g")->AddComponent<Gate>();
  g->StartRoutine(g->Run());
  Step(world, 3);
  EXPECT_FALSE(g->passed);
  g->open = true;
  Step(world);
  EXPECT_TRUE(g->passed);
}

struct StopCase {
  const char* name;
  std::function<void(World&, Waiter&, RoutineHandle)> stop;
  // Whether the routine reaches its mark, not whether the component lives on.
  bool survives;
};
class RoutineStops : public testing::TestWithParam<StopCase> {};

TEST_P(RoutineStops, EndWithTheirObjectOrHandle) {
  World world;
  auto* w = world.Create("w")->AddComponent<Waiter>();
  // The raw pointer dangles once the object is destroyed, so the marks are read only while this
  // reference still holds. For that row the test is that four frames run without touching the
  // routine.
  const Ref<Waiter> alive(w);
  const RoutineHandle h = w->StartRoutine(w->Frames(2));
  GetParam().stop(world, *w, h);
  Step(world, 4);
  if (alive) {
    EXPECT_EQ(w->marks.size(), GetParam().survives ? 1u : 0u);
  }
}

const StopCase kStopCases[] = {
    {"untouched", [](World&, Waiter&, RoutineHandle) {}, true},
    {"stopped_by_handle", [](World&, Waiter& w, RoutineHandle h) { w.StopRoutine(h); }, false},
    {"stop_all", [](World&, Waiter& w, RoutineHandle) { w.StopAllRoutines(); }, false},
    {"object_deactivated", [](World&, Waiter& w, RoutineHandle) { w.gameObject().SetActive(false); }, false},
    {"deactivated_and_back", [](World&, Waiter& w, RoutineHandle) {
       // Switching off ends the routine for good; switching on again must not revive it.
       w.gameObject().SetActive(false);
       w.gameObject().SetActive(true);
     }, false},
    {"component_disabled_keeps_running", [](World&, Waiter& w, RoutineHandle) { w.SetEnabled(false); }, true},
    {"object_destroyed", [](World& world, Waiter& w, RoutineHandle) { world.Destroy(&w.gameObject()); }, false},
};
INSTANTIATE_TEST_SUITE_P(Ways, RoutineStops, testing::ValuesIn(kStopCases), [](const auto& i) { return std::string(i.param.name); });

TEST(Clocks, FixedStepsFollowScaledTime) {
  World world;
  struct Stepper : Component {
    int steps = 0;
    void OnFixedStep() override { ++steps; }
  };
  auto* s = world.Create("s")->AddComponent<Stepper>();
  Step(world);  // started
  // Drops any step made while starting, so the count covers just the second that follows.
  s->steps = 0;
  RunFor(world, 1.0);
  EXPECT_NEAR(s->steps, 50, 1);
  GameSpeed::SlowTo(0.1f);  // the physics step shrinks with the speed
  RunFor(world, 0.5);                     // spends what was left over at the old step
  s->steps = 0;
  RunFor(world, 1.0);
  // Still about 50 steps in a real second, though it now holds 0.1 game seconds: each step has
  // shrunk from 0.02 to 0.002.
  EXPECT_NEAR(s->steps, 50, 1);
  // 1 + 60 + 30 + 60 frames have run, 151 / 60 s, whatever the speed was.
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.5 + 1.0 / 60, 1e-3);
}

TEST(Notifications, AddRemoveRaiseIncludingRemovalDuringRaise) {
  SceneNotification<int> n;
  std::vector<int> seen;
  ListenerId second;
  // Captures `second` by reference: it is filled in below, before the first Raise reads it.
  const ListenerId first = n.AddListener([&](int v) {
    seen.push_back(v);
    n.RemoveListener(second);  // removed before its turn: not called
  });
  second = n.AddListener([&](int v) { seen.push_back(v * 10); });
  n.Raise(1);
  EXPECT_EQ(seen, std::vector<int>{1});
  n.RemoveListener(first);
  n.Raise(2);
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(n.listenerCount(), 0);
}

}  // namespace

namespace {

// A backend that takes a known while to draw.
class SlowSystem : public WorldSystem {
 public:
  void EndOfFrame(World&) override { std::this_thread::sleep_for(std::chrono::milliseconds(3)); }
};

TEST(FrameCost, IsSplitBetweenTheSystemsAndTheRest) {
  World world;
  auto slow = std::make_unique<SlowSystem>();
  // Taken before the move, because the world owns the system afterwards and this pointer is the
  // key to its cost.
  const WorldSystem* slowPtr = slow.get();
  world.AddSystem(std::move(slow));
  world.Frame(1.0 / 60);
  // A sleep lasts at least the time asked for, so only a lower bound can be checked.
  EXPECT_GE(world.SecondsIn(slowPtr), 0.003);
  EXPECT_GE(world.lastFrameSeconds(), world.SecondsIn(slowPtr));
  EXPECT_EQ(world.SecondsIn(nullptr), 0.0);
}

}  // namespace
