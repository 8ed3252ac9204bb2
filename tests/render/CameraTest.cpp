// World-to-screen and screen-to-ray maths, which game code relies on with or without a window.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"

namespace {
// Projects points from a small World and compares the pixels they land on with values worked out
// by hand. The CameraMaths fixture gives each test a fresh camera, whose pose, viewport, field of
// view or clip distance the test may change first. Screen x grows to the right, y grows downwards,
// and z is positive in front. The expected centre, 640 and 360, is half of kScreen and has to
// change with it.
constexpr glm::ivec2 kScreen{1280, 720};

class CameraMaths : public testing::Test {
 protected:
  // Declared before camera because members are initialised in order and camera's initialiser
  // already uses the world.
  World world;
  Camera* camera = world.Create("eye")->AddComponent<Camera>();
};

struct ProjectionCase {
  const char* name;
  glm::vec3 point;  // world, camera at the origin looking down -Z
  int xSign;        // compared with the centre column: -1 left, 0 on it, +1 right
  int ySign;        // compared with the centre row: -1 above (smaller y), +1 below
  bool inFront;
};

// CameraMaths already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WorldToScreen : public CameraMaths, public testing::WithParamInterface<ProjectionCase> {};

// Less than half a pixel off counts as on the centre: around 640, 640.3 gives 0 and 639.4 gives
// -1.
int SignAround(float value, float centre) {
  if (std::abs(value - centre) < 0.5f) return 0;
  return value < centre ? -1 : 1;
}

TEST_P(WorldToScreen, PutsPointsOnTheRightSideOfTheCentre) {
  const ProjectionCase& c = GetParam();
  const glm::vec3 screen = camera->WorldToScreenPoint(c.point, kScreen);
  EXPECT_EQ(screen.z > 0.0f, c.inFront);
  // A point behind the camera has no meaningful pixel, so its xSign and ySign are not compared.
  if (!c.inFront) return;
  EXPECT_EQ(SignAround(screen.x, 640.0f), c.xSign);
  EXPECT_EQ(SignAround(screen.y, 360.0f), c.ySign);
}

INSTANTIATE_TEST_SUITE_P(Camera, WorldToScreen,
                         testing::Values(ProjectionCase{"ahead", {0, 0, -10}, 0, 0, true},
                                         ProjectionCase{"right", {3, 0, -10}, 1, 0, true},
                                         ProjectionCase{"left", {-3, 0, -10}, -1, 0, true},
                                         ProjectionCase{"up", {0, 3, -10}, 0, -1, true},
                                         ProjectionCase{"down", {0, -3, -10}, 0, 1, true},
                                         ProjectionCase{"behind", {0, 0, 10}, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraMaths, PointAheadLandsAtTheCentreWithItsDistanceInZ) {
  const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, -25}, kScreen);
  EXPECT_NEAR(screen.x, 640.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 360.0f, 1e-3f);
  EXPECT_NEAR(screen.z, 25.0f, 1e-3f);
}

TEST_F(CameraMaths, TopEdgeOfTheViewMatchesTheFieldOfView) {
  camera->fieldOfView = 60.0f;
  // At 60 degrees this is 5.77 m, which lands on row 0. At 20 degrees half the view is only 1.76 m
  // high, so the same point lands near 360 - 360 * 3.27, about -819.
  const float height = 10.0f * std::tan(glm::radians(30.0f));  // half the view's height at 10 m
  EXPECT_NEAR(camera->WorldToScreenPoint({0, height, -10}, kScreen).y, 0.0f, 0.05f);
  camera->fieldOfView = 20.0f;  // zoomed in: the same point leaves the picture
  EXPECT_LT(camera->WorldToScreenPoint({0, height, -10}, kScreen).y, -500.0f);
}

TEST_F(CameraMaths, FollowsTheCameraPoseAndViewport) {
  camera->transform().SetPosition({10, 2, 5});
  camera->transform().SetEulerAngles({0, 90, 0});  // yaw left: forward is now -X
  EXPECT_NEAR(glm::length(camera->transform().forward() - glm::vec3(-1, 0, 0)), 0.0f, 1e-4f);
  const glm::vec3 ahead = camera->WorldToScreenPoint({0, 2, 5}, kScreen);
  EXPECT_NEAR(ahead.x, 640.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);
  camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};  // top right quarter
  // The viewport now covers x 640 to 1280 and y 0 to 360, so its centre is 960, 180.
  const glm::vec3 quarter = camera->WorldToScreenPoint({0, 2, 5}, kScreen);
  EXPECT_NEAR(quarter.x, 960.0f, 1e-2f);
  EXPECT_NEAR(quarter.y, 180.0f, 1e-2f);
}

TEST_F(CameraMaths, ScreenRayRoundTripsThroughWorldToScreen) {
  camera->transform().SetPosition({1, 1.7f, 3});
  camera->transform().SetEulerAngles({-10, 30, 0});
  for (const glm::vec2 pixel : {glm::vec2{640, 360}, glm::vec2{100, 650}, glm::vec2{1200, 40}}) {
    const CameraRay ray = camera->ScreenPointToRay(pixel, kScreen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
    // Every point along the ray in front of the camera projects to the same pixel, so the 40 is
    // arbitrary.
    const glm::vec3 back = camera->WorldToScreenPoint(ray.origin + ray.direction * 40.0f, kScreen);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
  }
  const CameraRay centre = camera->ScreenPointToRay({640, 360}, kScreen);
  EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1.0f, 1e-4f);
}

TEST_F(CameraMaths, TinyFarClipStillGivesAValidProjection) {
  camera->farClip = 0.1f;  // how a mission hides the world camera
  // Near and far must stay apart, since a perspective projection divides by their difference.
  EXPECT_LT(camera->effectiveNear(), camera->farClip);
  const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, -0.07f}, kScreen);
  EXPECT_NEAR(screen.x, 640.0f, 1e-2f);
  EXPECT_TRUE(std::isfinite(screen.y));
}

TEST_F(CameraMaths, UsesTheOverlaySizeAsTheScreen) {
  world.AddSystem(std::make_unique<Overlay>());
  world.system<Overlay>()->SetScreenSize({800, 600});
  // With no size passed, the overlay's 800 by 600 is used, so the overlay has to be added and
  // sized first.
  const glm::vec3 screen = camera->WorldToScreenPoint({0, 0, -5});
  EXPECT_NEAR(screen.x, 400.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 300.0f, 1e-3f);
}
}  // namespace
