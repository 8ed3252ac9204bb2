#include <gtest/gtest.h>

#include "Recorder.h"

namespace {

struct SpeedCase {
  const char* name;
  float asked;
  float scale;  // what the clocks then run at
  float step;   // and the physics step that goes with it
};

class Speeds : public testing::TestWithParam<SpeedCase> {};

TEST_P(Speeds, ScaleAndPhysicsStepMoveTogether) {
  const SpeedCase& c = GetParam();
  World world;
  GameSpeed::SlowTo(c.asked);
  EXPECT_FLOAT_EQ(Time::timeScale(), c.scale);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), c.step);
  GameSpeed::Restore();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), GameSpeed::kFullSpeedStep);
}

const SpeedCase kSpeedCases[] = {
    {"full", 1.0f, 1.0f, 0.02f},
    {"tenth", 0.1f, 0.1f, 0.002f},
    {"paused", 0.0f, 0.0f, 0.0001f},  // the step keeps its floor; no steps run at scale 0 anyway
    {"below_zero", -1.0f, 0.0f, 0.0001f},
};
INSTANTIATE_TEST_SUITE_P(Asked, Speeds, testing::ValuesIn(kSpeedCases), [](const auto& i) { return std::string(i.param.name); });

// Runs one ramp and notes the speed of every frame it ran.
class Ramper : public Component {
 public:
  Ramper(float from, float seconds) : from_(from), seconds_(seconds) {}
  void OnStarted() override { StartRoutine(Run()); }
  std::vector<float> seen;
  bool done = false;

 private:
  Routine Run() {
    co_await GameSpeed::RampUp(from_, seconds_);
    done = true;
  }
  void OnFrame() override {
    if (!done) seen.push_back(Time::timeScale());
  }
  float from_, seconds_;
};

TEST(GameSpeedRamp, RisesEveryFrameAndEndsOncePastFullSpeed) {
  World world;
  GameSpeed::SlowTo(0.1f);
  auto* ramp = world.Create("r")->AddComponent<Ramper>(0.1f, 2.0f);
  for (int i = 0; i < 200 && !ramp->done; ++i) Step(world);
  ASSERT_TRUE(ramp->done);
  // 0.9 of full speed gained at half a unit per real second: 1.8 s of 1/60 s frames.
  EXPECT_NEAR(static_cast<double>(ramp->seen.size()), 108.0, 2.0);
  for (size_t i = 1; i < ramp->seen.size(); ++i) EXPECT_GE(ramp->seen[i], ramp->seen[i - 1]) << i;
  EXPECT_GT(ramp->seen.back(), 0.98f);
  EXPECT_GT(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), GameSpeed::kFullSpeedStep * Time::timeScale());
}

TEST(GameSpeedScenes, AReplacingLoadRunsAtFullSpeedAnAddedOneKeepsTheSpeed) {
  World world;
  world.RegisterScene("A", [](World&, Scene&) {});
  world.RegisterScene("B", [](World&, Scene&) {});
  world.LoadScene("A");
  GameSpeed::SlowTo(0.0f);  // left paused
  world.LoadScene("B", LoadMode::Additive);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "a scene added on top belongs to the paused one";
  world.LoadScene("B");
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), GameSpeed::kFullSpeedStep);
}

}  // namespace
