// Pictures as a player would see them: drawn by GL under a display (Xvfb in CI) and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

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

// A layer the same as the frame before is not sent to the GPU again, and still drawn; a changed
// one is. Dimmers that hide the world leave the window cleared to them, the world not drawn.
TEST_F(Screenshot, TheOverlayGoesUpOnlyWhenItChangesAndDimmersThatHideTheWorldSkipIt) {
  BuildScene();
  world.Frame(1.0 / 60.0);
  Overlay& overlay = *world.system<Overlay>();
  struct Step {
    glm::vec4 badge;
    float dimmer;     // alpha of a full-window dimmer under the badge; 0 for none
    bool uploaded;
    bool covered;
  };
  const Step steps[] = {{kBadge, 0.0f, true, false},  {kBadge, 0.0f, false, false}, {{0, 0, 1, 1}, 0.0f, true, false},
                        {{0, 0, 1, 1}, 0.0f, false, false}, {kBadge, 1.0f, true, true},     {kBadge, 1.0f, false, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "badge blue " << step.badge.b << ", dimmer " << step.dimmer);
    if (step.dimmer > 0.0f) overlay.AddQuad(0, {0, 0}, {320, 180}, {0.2f, 0.4f, 0.6f, step.dimmer});
    overlay.AddQuad(0, {200, 20}, {280, 60}, step.badge);
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().overlayUploaded, step.uploaded);
    EXPECT_EQ(renderer->stats().covered, step.covered);
    EXPECT_EQ(renderer->stats().meshes == 0, step.covered) << "the world is drawn unless hidden";
    const ScreenImage& image = renderer->lastCapture();
    const glm::u8vec4 badge = image.Pixel(240, 40);
    EXPECT_NEAR(badge.r, step.badge.r * 255.0f, 2.0f) << "the badge is drawn whether sent again or not";
    EXPECT_NEAR(badge.b, step.badge.b * 255.0f, 2.0f);
    if (step.covered) {
      const glm::u8vec4 dimmed = image.Pixel(60, 150);
      EXPECT_NEAR(dimmed.g, 0.4f * 255.0f, 2.0f) << "the window is the dimmer's colour";
    }
  }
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

// A window opened without a depth buffer (a run that starts at a level drawing the world smaller
// than the window) still hides what is behind: at a level that draws the world at the window's
// size, the world is drawn into a target of its own and laid on the window. A red box in front
// of a blue one, the near one drawn first, as opaque things are: without depth the blue would
// paint over it.
TEST(ScreenshotWithoutWindowDepth, EveryLevelHidesWhatIsBehind) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to check pictures";
  World world;
  const std::unique_ptr<Window> window = OpenPictureWindow(320, 180, false);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->hasDepth());
  GlRenderer* renderer = AddPictureRenderer(world, *window);
  ASSERT_NE(renderer, nullptr);
  world.AddSystem(std::make_unique<Device>());
  Camera* camera = world.Create("eye")->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  camera->transform().SetPosition({0, 0, 6});
  Atmosphere* air = world.Create("air")->AddComponent<Atmosphere>();
  air->ambientSky = air->ambientGround = {1, 1, 1};
  air->fogDensity = 0.0f;
  struct Box {
    float z, size;
    glm::vec4 color;
  };
  for (const Box& b : {Box{2.0f, 1.0f, {0.9f, 0.1f, 0.1f, 1}}, Box{-2.0f, 3.0f, {0.1f, 0.1f, 0.9f, 1}}}) {
    GameObject* box = world.Create("box");
    box->transform().SetPosition({0, 0, b.z});
    box->transform().SetLocalScale(glm::vec3(b.size));
    box->AddComponent<MeshRenderer>(MeshLibrary::Box(), Material{b.color});
  }
  for (int level = 0; level <= Device::kMaxQualityLevel; ++level) {
    SCOPED_TRACE(level);
    world.system<Device>()->SetQualityLevel(level);
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    const ScreenImage& image = renderer->lastCapture();
    const glm::u8vec4 middle = image.Pixel(160, 90), side = image.Pixel(160 + 30, 90);
    EXPECT_GT(middle.r, middle.b + 60) << "the near red box is in front";
    EXPECT_GT(side.b, side.r + 60) << "the far blue box shows around it";
    if (level == 4) image.SavePng(ShotPath("render_no_window_depth_level4.png"));
  }
}

// A ground of many triangles, as every place has, is drawn by the pieces of it in view: the
// picture shows ground all across below the horizon whichever way the camera looks, while the
// pieces behind it are not sent.
TEST_F(Screenshot, ABigGroundIsDrawnWholeFromThePiecesInView) {
  BuildScene();
  world.FindByType<MeshRenderer>()->gameObject().SetActive(false);  // the plain ground
  TerrainDesc desc;
  desc.size = {200, 200};
  desc.cells = {64, 64};
  desc.lowColor = desc.highColor = desc.slopeColor = kGrass;
  desc.colorJitter = 0.0f;
  const std::shared_ptr<const Mesh> terrain = MeshLibrary::Terrain(desc);
  world.Create("terrain")->AddComponent<MeshRenderer>(terrain, Material{});
  Camera* camera = world.FindByType<Camera>();
  for (const float yaw : {0.0f, 180.0f}) {
    SCOPED_TRACE(yaw);
    camera->transform().SetEulerAngles({0, yaw, 0});
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    const ScreenImage& image = renderer->lastCapture();
    for (const int y : {100, 140, 179})
      for (const int x : {0, 80, 160, 240, 319}) {
        const glm::u8vec4 ground = image.Pixel(x, y);
        EXPECT_GT(ground.g, ground.b + 40) << "ground at " << x << ", " << y;
      }
    EXPECT_LT(renderer->stats().triangles, static_cast<int>(terrain->triangleCount()) * 3 / 4)
        << "the pieces behind the camera are sent too";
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
// A camera that fills the picture and paints every pixel of it (with its sky or its colour)
// hides the cameras under it, which are not drawn, and the picture is the one it gives alone;
// one that leaves pixels as they were (a weapon's camera clearing depth alone, an inset, one
// that clears nothing) lets the camera under it show.
TEST_F(Screenshot, ACameraThatCoversTheWholePictureHidesTheOnesUnderIt) {
  BuildScene();
  Camera* under = world.FindByType<Camera>();
  struct Case {
    const char* name;
    CameraClear clear;
    ViewportRect rect;
    bool covers;
  };
  const ViewportRect whole, corner{0.0f, 0.0f, 0.25f, 0.25f};
  for (const Case& c : {Case{"sky over all", CameraClear::Sky, whole, true}, Case{"colour over all", CameraClear::SolidColor, whole, true},
                        Case{"depth only, as a weapon's camera", CameraClear::DepthOnly, whole, false},
                        Case{"clears nothing", CameraClear::Nothing, whole, false}, Case{"an inset", CameraClear::SolidColor, corner, false}}) {
    SCOPED_TRACE(c.name);
    GameObject* object = world.Create("over");
    Camera* over = object->AddComponent<Camera>();
    over->depth = 1;
    over->clearFlags = c.clear;
    over->backgroundColor = {1, 1, 0, 1};
    over->rect = c.rect;
    over->transform().SetPosition({0, 1.7f, 0});
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().cameras, c.covers ? 1 : 2);
    const ScreenImage both = renderer->lastCapture();
    under->SetEnabled(false);
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    if (c.covers)
      EXPECT_LT(ChangedShare(both, renderer->lastCapture()), 0.001) << "the same picture as the covering camera alone";
    else
      EXPECT_GT(ChangedShare(both, renderer->lastCapture()), 0.01) << "the camera under it shows";
    under->SetEnabled(true);
    world.Destroy(object);
    world.Frame(1.0 / 60.0);
  }
}

// Two grey boxes side by side in the dark, a lamp beside the left one only: it lights what
// it reaches and nothing past its range, and a box no lamp reaches is drawn all the same.
TEST_F(Screenshot, ALampLightsWhatItReachesAndNothingBeyond) {
  Camera* camera = world.Create("eye")->AddComponent<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  camera->transform().SetPosition({0, 0, 6});
  Atmosphere* air = world.Create("air")->AddComponent<Atmosphere>();
  air->ambientSky = air->ambientGround = {0.1f, 0.1f, 0.1f};
  air->fogDensity = 0.0f;
  for (const float x : {-2.0f, 2.0f}) {
    GameObject* box = world.Create("box");
    box->transform().SetPosition({x, 0, 0});
    box->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    box->AddComponent<MeshRenderer>(MeshLibrary::Box(), Material{{0.8f, 0.8f, 0.8f, 1.0f}});
  }
  Light* lamp = world.Create("lamp")->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->color = {1.0f, 0.2f, 0.2f};
  lamp->intensity = 3.0f;
  lamp->range = 2.5f;
  lamp->transform().SetPosition({-2.0f, 0.0f, 1.6f});
  renderer->CaptureNextFrame();
  world.Frame(1.0 / 60.0);
  const ScreenImage& image = renderer->lastCapture();
  const glm::u8vec4 lit = image.Pixel(160 - 53, 90), unlit = image.Pixel(160 + 53, 90);
  EXPECT_GT(lit.r, unlit.r + 60) << "the lamp reddens the box beside it";
  EXPECT_GT(lit.r, lit.g + 60);
  EXPECT_GT(unlit.r, 10) << "the far box is drawn, lit by the sky alone";
  EXPECT_NEAR(unlit.r, unlit.g, 3) << "no red reaches it";
  EXPECT_EQ(renderer->stats().meshes, 2);
}

// A backdrop camera alone is drawn every other frame; the frames between lay the kept picture
// again, with the overlay drawn fresh on top of every frame.
TEST_F(Screenshot, ABackdropIsDrawnEveryOtherFrameAndKeptBetween) {
  BuildScene();
  world.FindByType<Camera>()->backdrop = true;
  world.Frame(1.0 / 60.0);
  std::vector<int> cameras;
  for (int i = 0; i < 4; ++i) {
    world.system<Overlay>()->AddQuad(0, {200, 20}, {280, 60}, kBadge);
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    cameras.push_back(renderer->stats().cameras);
    const ScreenImage& image = renderer->lastCapture();
    SCOPED_TRACE(i);
    EXPECT_GT(image.Pixel(60, 8).b, 150) << "sky";
    const glm::u8vec4 ground = image.Pixel(160, 170);
    EXPECT_GT(ground.g, ground.r + 40) << "ground";
    EXPECT_GT(image.Pixel(240, 40).r, 200) << "the overlay";
  }
  EXPECT_EQ(cameras[0] + cameras[1], 1) << "one of two frames draws the camera";
  EXPECT_EQ(cameras[0], cameras[2]);
  EXPECT_EQ(cameras[1], cameras[3]);
  // A picture kept from a frame long ago is never laid again: only the frame just before counts.
  Camera* camera = world.FindByType<Camera>();
  camera->clearFlags = CameraClear::SolidColor;
  camera->backgroundColor = {1, 0, 0, 1};
  camera->transform().SetEulerAngles({90, 0, 0});  // straight up: nothing but the clear colour
  renderer->DrawOnlyCaptures(true);
  for (int i = 0; i < 2 && (i == 0 || renderer->stats().cameras == 0); ++i) {  // to a fresh frame
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
  }
  EXPECT_GT(renderer->lastCapture().Pixel(160, 90).r, 240);
  camera->backgroundColor = {0, 0, 1, 1};
  for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);
  renderer->CaptureNextFrame();
  world.Frame(1.0 / 60.0);
  EXPECT_GT(renderer->lastCapture().Pixel(160, 90).b, 240) << "drawn afresh, not the picture of three frames ago";
  renderer->DrawOnlyCaptures(false);
  // With a camera that is not a backdrop beside it (an inset over a corner), every frame is drawn.
  Camera* other = world.Create("other")->AddComponent<Camera>();
  other->depth = 1;
  other->rect = {0.0f, 0.0f, 0.25f, 0.25f};
  for (int i = 0; i < 2; ++i) {
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().cameras, 2);
  }
}

// Deep in thick fog a mesh is only fog colour: the lower levels stop drawing before it, the
// top level still draws it, and the picture is the fog's colour either way.
TEST_F(Screenshot, LowerLevelsStopDrawingWhereTheFogHasHiddenTheWorld) {
  BuildScene();
  world.AddSystem(std::make_unique<Device>());
  Atmosphere* air = world.FindByType<Atmosphere>();
  air->fogDensity = 0.02f;  // 1 % of a colour is left at 230 m, 5 % at 150 m, 0.5 % at 265 m
  air->fogColor = {0.9f, 0.9f, 0.9f};
  GameObject* wall = world.Create("wall");
  wall->transform().SetPosition({0, 1.7f, -230});
  wall->transform().SetLocalScale({60, 60, 1});
  wall->AddComponent<MeshRenderer>(MeshLibrary::Box(), Material{{1, 0, 0, 1}});
  world.FindByType<Camera>()->clearFlags = CameraClear::SolidColor;
  world.FindByType<Camera>()->backgroundColor = {0.9f, 0.9f, 0.9f, 1};
  for (const auto& [level, drawn] : {std::pair{0, false}, std::pair{Device::kMaxQualityLevel, true}}) {
    SCOPED_TRACE(level);
    world.system<Device>()->SetQualityLevel(level);
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    EXPECT_EQ(renderer->stats().meshes, drawn ? 2 : 1);
    const glm::u8vec4 ahead = renderer->lastCapture().Pixel(160, 80);
    EXPECT_NEAR(ahead.r, 230, 12);
    EXPECT_NEAR(ahead.g, 230, 20);
  }
}
// A post standing on the ground in a low sun: from level 3 up its shadow falls on the ground
// beside it, darker than the ground on its other side; the levels without shadows draw the two
// alike and draw nothing into the sun's map.
TEST_F(Screenshot, ThePostsShadowDarkensTheGroundFromLevelThreeUp) {
  BuildScene();
  Light* sun = world.FindByType<Light>();
  const glm::vec3 along = glm::normalize(glm::vec3(1.0f, -1.0f, 0.0f));  // from the upper left, down to the right
  sun->transform().LookAt(sun->transform().position() + along);
  GameObject* post = world.Create("post");
  post->transform().SetPosition({0, 1.5f, -8});
  post->transform().SetLocalScale({0.5f, 3.0f, 0.5f});
  post->AddComponent<MeshRenderer>(MeshLibrary::Box(), Material{{0.6f, 0.6f, 0.6f, 1.0f}});
  world.AddSystem(std::make_unique<Device>());
  const Camera* camera = world.FindByType<Camera>();
  const auto pixel = [&](glm::vec3 at) { return glm::ivec2(glm::vec2(camera->WorldToScreenPoint(at, {320, 180}))); };
  const glm::ivec2 shade = pixel({1.2f, 0, -8}), open = pixel({-1.2f, 0, -8});
  struct Case {
    int level;
    bool shadows;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}, Case{Device::kMaxQualityLevel, true}}) {
    SCOPED_TRACE(c.level);
    world.system<Device>()->SetQualityLevel(c.level);
    renderer->CaptureNextFrame();
    world.Frame(1.0 / 60.0);
    const ScreenImage& image = renderer->lastCapture();
    image.SavePng(ShotPath("render_shadow_level" + std::to_string(c.level) + ".png"));
    const int inShade = image.Pixel(shade.x, shade.y).g, inSun = image.Pixel(open.x, open.y).g;
    if (c.shadows) {
      EXPECT_LT(inShade, inSun * 0.8f) << "the post's shadow falls on the ground";
      EXPECT_GE(renderer->stats().shadowCasters, 1);
    } else {
      EXPECT_NEAR(inShade, inSun, 6) << "no shadow at this level";
      EXPECT_EQ(renderer->stats().shadowCasters, 0);
    }
  }
}

// The sky as the player sees it, checked pixel by pixel against its formula: the gradient
// above and below the horizon and the sun's disc and halo, with the direction of each pixel
// taken from the camera's own ray through it. Drawn at full resolution, so no pixel is blended.
TEST_F(Screenshot, TheSkyMatchesItsGradientAndSunAtEveryPixelChecked) {
  world.AddSystem(std::make_unique<Device>());
  world.system<Device>()->SetQualityLevel(4);
  Camera* camera = world.Create("eye")->AddComponent<Camera>();
  camera->fieldOfView = 70.0f;
  Atmosphere* air = world.Create("air")->AddComponent<Atmosphere>();
  air->skyTop = {0.1f, 0.3f, 0.9f};
  air->skyHorizon = {0.8f, 0.75f, 0.6f};
  air->skyBottom = {0.3f, 0.25f, 0.2f};
  air->sunGlow = 1.0f;
  Light* sun = world.Create("sun")->AddComponent<Light>();
  sun->color = {1.0f, 0.9f, 0.7f};
  sun->intensity = 0.3f;
  const glm::vec3 toSun = glm::normalize(glm::vec3(0.2f, 0.12f, -1.0f));
  sun->transform().LookAt(sun->transform().position() - toSun);  // it shines from there
  renderer->CaptureNextFrame();
  world.Frame(1.0 / 60.0);
  const ScreenImage& image = renderer->lastCapture();
  const glm::vec3 sunWay = sun->transform().forward();
  const glm::vec3 glow = sun->color * sun->intensity * air->sunGlow;
  const auto expected = [&](glm::vec2 pixel) {
    const glm::vec3 dir = camera->ScreenPointToRay(pixel + 0.5f, {320, 180}).direction;
    const glm::vec3 gradient = dir.y > 0 ? glm::mix(air->skyHorizon, air->skyTop, std::pow(dir.y, 0.55f))
                                         : glm::mix(air->skyHorizon, air->skyBottom, std::pow(-dir.y, 0.35f));
    const float facing = std::max(glm::dot(dir, -sunWay), 0.0f);
    return glm::clamp(gradient + glow * (std::pow(facing, 900.0f) * 3.0f + std::pow(facing, 16.0f) * 0.22f), 0.0f, 1.0f) * 255.0f;
  };
  // Where a direction from the eye lands on the window.
  const auto pixelOf = [&](glm::vec3 dir) {
    const glm::vec3 at = camera->WorldToScreenPoint(camera->transform().position() + glm::normalize(dir) * 100.0f, {320, 180});
    EXPECT_GT(at.z, 0.0f);
    return glm::vec2(std::floor(at.x), std::floor(at.y));
  };
  const glm::vec2 disc = pixelOf(toSun);
  struct Case {
    const char* where;
    glm::vec2 pixel;
  };
  for (const Case& c : {Case{"high", pixelOf({-0.5f, 0.45f, -1.0f})}, Case{"a fifth of the way up", pixelOf({0.4f, 0.2f, -1.0f})},
                        Case{"just above the horizon", pixelOf({-0.3f, 0.03f, -1.0f})},
                        Case{"just below the horizon", pixelOf({0.5f, -0.03f, -1.0f})}, Case{"low", pixelOf({0.0f, -0.25f, -1.0f})},
                        Case{"the sun's disc", disc}, Case{"the disc's rim", disc + glm::vec2(3, 0)},
                        Case{"the halo", disc + glm::vec2(-20, 12)}}) {
    SCOPED_TRACE(c.where);
    const glm::u8vec4 got = image.Pixel(static_cast<int>(c.pixel.x), static_cast<int>(c.pixel.y));
    const glm::vec3 want = expected(c.pixel);
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
  }
}

}  // namespace
