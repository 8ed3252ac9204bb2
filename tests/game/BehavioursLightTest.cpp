// The lamp's intensity curve: the curve itself, the cycle's timing and the light it drives.
#include "behaviours/KeyframeCurve.h"
#include "behaviours/LightBehaviorAuto.h"
#include "platform/render/Light.h"
#include "tests/game/BehavioursWorld.h"

namespace {

struct CurveCase {
  const char* name;
  float time;
  float value;
};

class CurveReading : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveReading, StraightBetweenKeysAndFlatBeyondThem) {
  // Given out of order: the curve sorts its keys.
  const KeyframeCurve curve({{1.0f, 4.0f}, {0.0f, 2.0f}, {0.5f, 0.0f}});
  EXPECT_NEAR(curve.Evaluate(GetParam().time), GetParam().value, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Times, CurveReading,
                         testing::Values(CurveCase{"BeforeFirst", -1.0f, 2.0f}, CurveCase{"OnFirst", 0.0f, 2.0f},
                                         CurveCase{"Falling", 0.25f, 1.0f}, CurveCase{"OnMiddle", 0.5f, 0.0f},
                                         CurveCase{"Rising", 0.75f, 2.0f}, CurveCase{"AfterLast", 1.05f, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyframeCurve, EmptyReadsZeroAndTwoKeysAtOneTimeStep) {
  EXPECT_EQ(KeyframeCurve().Evaluate(0.3f), 0.0f);
  const KeyframeCurve step({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
  EXPECT_NEAR(step.Evaluate(0.49f), 0.0f, 1e-6f);
  EXPECT_NEAR(step.Evaluate(0.51f), 1.0f, 1e-6f);
}

class LampCycle : public BehavioursWorld {
 protected:
  LampCycle() {
    GameObject* lamp = Object("Lamp");
    light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->intensity = -1.0f;  // untouched until the first frame
    pulse = lamp->AddComponent<LightBehaviorAuto>();
    // The identity beyond one cycle, so the light shows exactly where the curve was read.
    pulse->LightCurve = KeyframeCurve({{0.0f, 0.0f}, {2.0f, 2.0f}});
    pulse->GraphScaleX = 2.0f;
    pulse->GraphScaleY = 1.0f;
  }
  Light* light = nullptr;
  LightBehaviorAuto* pulse = nullptr;
};

TEST_F(LampCycle, FrameThatOverrunsTheCycleReadsPastOneAndTheNextStartsAgain) {
  Run(2.0, 0.25);
  EXPECT_FLOAT_EQ(light->intensity, 1.0f) << "exactly at the end is still this cycle";
  Frame(0.1);  // t = 2.1
  EXPECT_NEAR(light->intensity, 1.05f, 1e-5f);
  Frame(0.02);
  EXPECT_NEAR(light->intensity, 0.01f, 1e-5f);
}

TEST_F(LampCycle, GraphScaleYDividesTheReading) {
  pulse->GraphScaleY = 4.0f;
  Run(1.0, 0.25);
  EXPECT_NEAR(light->intensity, 0.125f, 1e-5f);
}

TEST_F(LampCycle, EnablingAgainStartsTheCycleOver) {
  Run(1.5, 0.25);
  pulse->SetEnabled(false);
  Frame(0.25);
  pulse->SetEnabled(true);  // outside a frame: the cycle begins at the clock's current time
  Run(0.5, 0.25);
  EXPECT_NEAR(light->intensity, 0.25f, 1e-5f);
}

TEST_F(LampCycle, ZeroScaleLeavesTheLightAlone) {
  pulse->GraphScaleX = 0.0f;
  Frame(0.5);
  EXPECT_EQ(light->intensity, -1.0f);
}

TEST_F(BehavioursWorld, DrivesOnlyTheLightOnItsOwnObject) {
  Light* elsewhere = Object("OtherLamp")->AddComponent<Light>();
  elsewhere->intensity = 0.3f;
  LightBehaviorAuto* pulse = Object("Bare")->AddComponent<LightBehaviorAuto>();
  pulse->lightSource = elsewhere;  // replaced when it starts by the (missing) light of its own object
  pulse->LightCurve = KeyframeCurve({{0.0f, 5.0f}});
  Frame(0.5);
  EXPECT_FALSE(pulse->lightSource);
  EXPECT_EQ(elsewhere->intensity, 0.3f);
}

}  // namespace
