// The showroom's moving parts: the orbiting camera, spinning coins and the tilting pivot.
#include <glm/gtc/quaternion.hpp>

#include "behaviours/RotateCamers.h"
#include "behaviours/RotateCoins.h"
#include "behaviours/RotationAnimation.h"
#include "tests/game/BehavioursWorld.h"

namespace {

constexpr float kEps = 1e-4f;
constexpr float kLongFrame = 0.25f;           // the longest frame the world runs
constexpr float kLongFrameEase = 0.75f;       // share of the gap a long frame closes

// Rotations are equal when they turn every direction alike (q and -q are one rotation).
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f)
      << "got euler " << Transform::ToEuler(actual).x << ", " << Transform::ToEuler(actual).y << ", "
      << Transform::ToEuler(actual).z;
}

glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

// ---------------------------------------------------------------- RotateCamers

class OrbitCamera : public BehavioursWorld {
 protected:
  OrbitCamera() {
    model = Object("Model", {0, 1, 0});
    camera = Object("Camera", {0, 1, 4});
    orbit = camera->AddComponent<RotateCamers>();
    orbit->VehicleModels = model;
  }
  // Horizontal angle of the camera round the model, degrees, counter-clockwise seen from above.
  float Bearing() const {
    const glm::vec3 d = camera->transform().position() - model->transform().position();
    return glm::degrees(std::atan2(d.x, d.z));
  }

  GameObject* model = nullptr;
  GameObject* camera = nullptr;
  RotateCamers* orbit = nullptr;
};

TEST_F(OrbitCamera, FacesSidewaysWhenEnabledBeforeAnyFrame) {
  ExpectSameRotation(camera->transform().rotation(), Transform::FromEuler({0, 90, 0}));
}

TEST_F(OrbitCamera, WithoutTouchesEasesTowardsAThirdOfTheSpeedPerFrame) {
  Frame(0.1);  // closes 0.3 of the gap from 0
  EXPECT_NEAR(orbit->x, 5.0f / 3.0f * 0.3f, kEps);
  Run(5.0);
  EXPECT_NEAR(orbit->x, 5.0f / 3.0f, kEps);
}

TEST_F(OrbitCamera, EaseNeverOvershootsOnALongFrame) {
  GameSpeed::SlowTo(2.0f);  // half a second of game time in one frame: more than the whole gap
  Frame(kLongFrame);
  EXPECT_NEAR(orbit->x, 5.0f / 3.0f, kEps);
}

TEST_F(OrbitCamera, OrbitsByXDegreesAboutTheVerticalAndKeepsLookingAtTheModel) {
  orbit->cameraRotateSpeed = 30.0f;  // idle target 10, so x stays where it is set
  orbit->x = 10.0f;
  Frame();
  EXPECT_NEAR(Bearing(), 10.0f, 1e-3f);
  const glm::vec3 toModel = model->transform().position() - camera->transform().position();
  EXPECT_NEAR(glm::length(toModel), 4.0f, 1e-4f);
  EXPECT_NEAR(camera->transform().position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(camera->transform().forward(), glm::normalize(toModel)), 1.0f, 1e-5f);
  Frame(kLongFrame);  // degrees per frame, not per second: a long frame turns no further
  EXPECT_NEAR(Bearing(), 20.0f, 1e-3f);
}

struct DragCase {
  const char* name;
  glm::vec2 move;  // pixels in one frame
  float target;    // what x eases towards
};

class OrbitDrag : public OrbitCamera, public testing::WithParamInterface<DragCase> {};

TEST_P(OrbitDrag, OneFingerDragSetsTheTargetFromTheClampedHorizontalMove) {
  orbit->x = 3.0f;
  input->TouchDown(0, {500, 500});
  Frame();
  EXPECT_FLOAT_EQ(orbit->x, 3.0f) << "a finger that has only just touched holds the orbit";
  input->TouchMove(0, glm::vec2(500, 500) + GetParam().move);
  Frame(kLongFrame);
  EXPECT_NEAR(orbit->x, 3.0f + (GetParam().target - 3.0f) * kLongFrameEase, kEps);
}

INSTANTIATE_TEST_SUITE_P(Moves, OrbitDrag,
                         testing::Values(DragCase{"Right10", {10, 0}, 20.0f}, DragCase{"Left10", {-10, 0}, -20.0f},
                                         DragCase{"Right1", {1, 0}, 10.0f}, DragCase{"LeftHalf", {-0.5f, 0}, -5.0f},
                                         DragCase{"StraightDown", {0, 30}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrbitCamera, RestingFingerHoldsTheOrbitStep) {
  orbit->x = 3.0f;
  input->TouchDown(0, {500, 500});
  Run(0.5);
  EXPECT_FLOAT_EQ(orbit->x, 3.0f);
}

TEST_F(OrbitCamera, TwoFingersFallBackToTheIdleOrbit) {
  input->TouchDown(0, {500, 500});
  input->TouchDown(1, {900, 500});
  Frame();
  orbit->x = 3.0f;
  input->TouchMove(0, {510, 500});
  Frame(kLongFrame);
  EXPECT_NEAR(orbit->x, 3.0f + (5.0f / 3.0f - 3.0f) * kLongFrameEase, kEps);
}

TEST_F(OrbitCamera, HeldMouseDragsLikeOneFinger) {
  input->MoveMouse({500, 500});
  Frame();
  orbit->x = 3.0f;
  input->PressMouse(MouseButton::Left, {500, 500});
  Frame();
  EXPECT_FLOAT_EQ(orbit->x, 3.0f);
  input->MoveMouse({510, 500});
  Frame(kLongFrame);
  EXPECT_NEAR(orbit->x, 3.0f + (20.0f - 3.0f) * kLongFrameEase, kEps);
}

TEST_F(OrbitCamera, WithoutAModelStillEasesButStaysPut) {
  orbit->VehicleModels.reset();
  Frame(kLongFrame);
  EXPECT_NEAR(orbit->x, 5.0f / 3.0f * kLongFrameEase, kEps);
  EXPECT_EQ(camera->transform().position(), glm::vec3(0, 1, 4));
}

// ---------------------------------------------------------------- RotateCoins

struct SpinCase {
  const char* name;
  bool up;
  bool right;
  glm::quat turn;  // applied after the start rotation, in the coin's own axes
};

class CoinSpin : public BehavioursWorld, public testing::WithParamInterface<SpinCase> {};

// Something that puts the coin back every frame: the spin must land after it.
class ResetEachFrame : public Component {
 public:
  glm::quat rotation{1, 0, 0, 0};
  void OnFrame() override { transform().SetRotation(rotation); }
};

TEST_P(CoinSpin, TurnsAboutItsOwnAxesAfterTheFrameUpdates) {
  const glm::quat start = Transform::FromEuler({0, 0, 30});  // tilted, so own axes differ from the world's
  GameObject* coin = Object("Coin");
  RotateCoins* spin = coin->AddComponent<RotateCoins>();
  spin->Up = GetParam().up;
  spin->Right = GetParam().right;
  spin->speed = 180.0f;
  coin->AddComponent<ResetEachFrame>()->rotation = start;  // added later, so its frame update runs later
  Frame(kLongFrame);
  ExpectSameRotation(coin->transform().rotation(), start * GetParam().turn);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, CoinSpin,
    testing::Values(SpinCase{"None", false, false, glm::quat(1, 0, 0, 0)},
                    SpinCase{"Up", true, false, Turn(45, {0, 1, 0})},
                    SpinCase{"Right", false, true, Turn(45, {1, 0, 0})},
                    SpinCase{"UpThenRight", true, true, Turn(45, {0, 1, 0}) * Turn(45, {1, 0, 0})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BehavioursWorld, CoinStandsStillWhileTheGameIsPaused) {
  GameObject* coin = Object("Coin");
  RotateCoins* spin = coin->AddComponent<RotateCoins>();
  spin->Up = true;
  spin->speed = 90.0f;
  GameSpeed::SlowTo(0.0f);
  Run(1.0);
  ExpectSameRotation(coin->transform().rotation(), glm::quat(1, 0, 0, 0));
}

// ---------------------------------------------------------------- RotationAnimation

struct TiltCase {
  const char* name;
  float offset;       // reference's x minus the object's, metres
  float smoothSpeed;
  float yaw;          // expected turn of the pivot, degrees
};

class PivotTilt : public BehavioursWorld, public testing::WithParamInterface<TiltCase> {
 protected:
  PivotTilt() {
    holder = Object("Holder", {2, 0, 0});
    reference = Object("Reference");
    pivot = Object("Pivot", {2, 1, 0});
    tilt = holder->AddComponent<RotationAnimation>();
    tilt->centerReference = reference;
    tilt->rotationPivot = pivot;
    tilt->clampAngleMin = -3.0f;
    tilt->clampAngleMax = 3.0f;
  }
  GameObject* holder = nullptr;
  GameObject* reference = nullptr;
  GameObject* pivot = nullptr;
  RotationAnimation* tilt = nullptr;
};

TEST_P(PivotTilt, TurnsByTheClampedOffsetAboutTheVertical) {
  reference->transform().SetPosition({2.0f + GetParam().offset, 7, 9});  // only x counts
  tilt->smoothSpeed = GetParam().smoothSpeed;
  Run(0.5);  // repeated frames settle on the same pose: an upright pivot stays upright
  EXPECT_FLOAT_EQ(tilt->angledRotation, GetParam().offset);
  ExpectSameRotation(pivot->transform().rotation(), Transform::FromEuler({0, GetParam().yaw, 0}));
}

INSTANTIATE_TEST_SUITE_P(Offsets, PivotTilt,
                         testing::Values(TiltCase{"FiveRightClampedToMax", 5, 1, 3},
                                         TiltCase{"FiveLeftClampedToMin", -5, 1, -3},
                                         TiltCase{"InsideTheClamp", 2, 1, 2},
                                         TiltCase{"SmoothSpeedScales", 4, 0.5f, 2},
                                         TiltCase{"Level", 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PivotTilt, ATiltedPivotKeepsOnlyItsRawQuaternionParts) {
  pivot->transform().SetRotation(Transform::FromEuler({20, 0, 0}));
  tilt->smoothSpeed = 1.0f;
  reference->transform().SetPosition({3, 0, 0});
  Frame();
  // The quaternion's x of a 20 degree pitch is sin(10 degrees), which is then used as degrees.
  EXPECT_NEAR(tilt->rotationAngle.x, std::sin(glm::radians(10.0f)), 1e-5f);
  EXPECT_NEAR(tilt->rotationAngle.z, 0.0f, 1e-6f);
  EXPECT_NEAR(tilt->rotationAngle.y, 1.0f, 1e-5f);
}

TEST_F(PivotTilt, MissingReferencesSkipTheirSteps) {
  reference->transform().SetPosition({7, 0, 0});
  tilt->rotationPivot.reset();
  Frame();
  EXPECT_FLOAT_EQ(tilt->angledRotation, 5.0f) << "the offset is still measured";
  tilt->rotationPivot = pivot;
  tilt->centerReference.reset();
  tilt->smoothSpeed = 0.2f;
  Frame();
  EXPECT_FLOAT_EQ(tilt->angledRotation, 5.0f) << "the last offset is kept without a reference";
  ExpectSameRotation(pivot->transform().rotation(), Transform::FromEuler({0, 1, 0}));
}

}  // namespace
