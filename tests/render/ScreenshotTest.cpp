// Pictures as a player would see them: drawn by GL under a display (Xvfb in CI) and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay.h"
#include "support/Pictures.h"

namespace {
constexpr glm::vec4 kGrass{0.2f, 0.7f, 0.2f, 1.0f};
constexpr glm::vec4 kBadge{0.9f, 0.1f, 0.1f, 1.0f};

class Screenshot : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to check pictures";
    window = OpenPictureWindow(320, 180);
    ASSERT_NE(window, nullptr);
    renderer = AddPictureRenderer(world, *window);
    ASSERT_NE(renderer, nullptr);
  }

  void BuildScene() {
    Camera* camera = world.Create("eye")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 1.7f, 0});
    Atmosphere* air = world.Create("air")->AddComponent<Atmosphere>();
    air->skyTop = {0.1f, 0.3f, 0.9f};
    air->skyHorizon = {0.5f, 0.7f, 0.95f};
    air->fogDensity = 0.0f;
    air->sunGlow = 0.0f;
    Light* sun = world.Create("sun")->AddComponent<Light>();
    sun->transform().SetEulerAngles({-60, 20, 0});
    GameObject* ground = world.Create("ground");
    ground->transform().SetLocalScale({400, 1, 400});
    ground->AddComponent<MeshRenderer>(MeshLibrary::Plane(), Material{kGrass});
  }

  World world;
  std::unique_ptr<Window> window;
  GlRenderer* renderer = nullptr;
};

TEST_F(Screenshot, ShowsSkyAboveGroundBelowAndTheOverlayOnTop) {
  BuildScene();
  const std::string png = (std::filesystem::temp_directory_path() / "scopeline_render_test.png").string();
  std::filesystem::remove(png);
  world.Frame(1.0 / 60.0);  // the overlay learns the window's size on the first frame
  world.system<Overlay>()->AddQuad(0, {200, 20}, {280, 60}, kBadge);
  ASSERT_TRUE(renderer->RequestScreenshot(png));
  world.Frame(1.0 / 60.0);
  const ScreenImage& image = renderer->lastCapture();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 180);
  EXPECT_TRUE(std::filesystem::exists(png));

  const glm::u8vec4 sky = image.Pixel(60, 8);
  EXPECT_GT(sky.b, sky.g);
  EXPECT_GT(sky.b, 150);
  EXPECT_LT(sky.r, 120) << "the top of the sky is its top colour, not the pale horizon";
  const glm::u8vec4 ground = image.Pixel(160, 170);
  EXPECT_GT(ground.g, ground.r + 40);
  EXPECT_GT(ground.g, ground.b + 40);
  const glm::u8vec4 badge = image.Pixel(240, 40);
  EXPECT_GT(badge.r, 200);
  EXPECT_LT(badge.g, 50);
  const glm::u8vec4 besideBadge = image.Pixel(190, 40);
  EXPECT_GT(besideBadge.b, besideBadge.r) << "the quad stays inside its rectangle";
  EXPECT_EQ(renderer->stats().overlayTriangles, 2);
  EXPECT_TRUE(world.system<Overlay>()->batches().empty()) << "the overlay is cleared once drawn";
}

TEST_F(Screenshot, EveryQualityLevelDrawsTheWorldAndASharpOverlay) {
  BuildScene();
  world.AddSystem(std::make_unique<Device>());
  Device* device = world.system<Device>();
  world.Frame(1.0 / 60.0);
  for (const int level : {0, 1, 2, Device::kMaxQualityLevel}) {
    SCOPED_TRACE(level);
    device->SetQualityLevel(level);
    world.system<Overlay>()->AddQuad(0, {200, 20}, {280, 60}, kBadge);
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    const ScreenImage& image = renderer->lastCapture();
    ASSERT_EQ(image.width, 320) << "a smaller world is stretched onto the whole window";
    EXPECT_GT(image.Pixel(60, 8).b, 150) << "sky";
    const glm::u8vec4 ground = image.Pixel(160, 170);
    EXPECT_GT(ground.g, ground.r + 40) << "ground";
    // The overlay is drawn at the window's own size at every level: its edges stay crisp.
    EXPECT_GT(image.Pixel(200, 20).r, 200);
    EXPECT_LT(image.Pixel(200, 20).g, 50);
    EXPECT_GT(image.Pixel(199, 40).b, image.Pixel(199, 40).r);
  }
}

TEST_F(Screenshot, FarClipOfOneTenthLeavesOnlyTheSky) {
  BuildScene();
  world.FindByType<Camera>()->farClip = 0.1f;
  renderer->CaptureNextFrame();
  world.Frame(1.0 / 60.0);
  const glm::u8vec4 below = renderer->lastCapture().Pixel(160, 170);
  EXPECT_LT(below.g, below.b) << "no ground drawn";
  EXPECT_EQ(renderer->stats().cameras, 1);
}

TEST_F(Screenshot, HigherDepthCameraDrawsOverTheWorldInItsViewport) {
  BuildScene();
  Camera* inset = world.Create("inset")->AddComponent<Camera>();
  inset->depth = 5;
  inset->clearFlags = CameraClear::SolidColor;
  inset->backgroundColor = {1, 1, 0, 1};
  inset->rect = {0.0f, 0.0f, 0.25f, 0.25f};  // top left corner
  renderer->CaptureNextFrame();
  world.Frame(1.0 / 60.0);
  const glm::u8vec4 corner = renderer->lastCapture().Pixel(10, 10);
  EXPECT_GT(corner.r, 240);
  EXPECT_GT(corner.g, 240);
  EXPECT_LT(corner.b, 20);
  const glm::u8vec4 outside = renderer->lastCapture().Pixel(160, 10);
  EXPECT_GT(outside.b, outside.r);
  EXPECT_EQ(renderer->stats().cameras, 2);
}
}  // namespace
