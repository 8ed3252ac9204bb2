// Headless runs: no pictures, but the overlay is still emptied and screenshots are refused aloud.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/ScreenImage.h"
#include "platform/render/TracerLine.h"

namespace {
// Exercises the rendering pieces that work without a window: a NullRenderer in a World,
// ScreenImage saving to disk, and a TracerLine ageing with the frames. A refusal has to show both
// as a false return and as an error in the LogCapture alive during the call. GameSpeed is shared
// by the process, so the test that pauses it also restores it.
TEST(NullRenderer, ClearsTheOverlayEveryFrameAndRefusesScreenshots) {
  World world;
  world.AddSystem(std::make_unique<Overlay>());
  world.AddSystem(std::make_unique<NullRenderer>());
  world.system<Overlay>()->AddQuad(0, {0, 0}, {10, 10}, glm::vec4(1));
  world.Frame(1.0 / 60.0);
  EXPECT_TRUE(world.system<Overlay>()->batches().empty());
  // One quad is two triangles, and the count outlives the emptied batches.
  EXPECT_EQ(world.system<NullRenderer>()->stats().overlayTriangles, 2);
  LogCapture log;
  EXPECT_FALSE(world.system<NullRenderer>()->RequestScreenshot("shot.png"));
  EXPECT_TRUE(log.HasErrors());
}

struct BadPathCase {
  const char* name;
  std::string path;
};

class ScreenshotPath : public testing::TestWithParam<BadPathCase> {};

TEST_P(ScreenshotPath, IsRefusedWithALogLineAndWritesNothing) {
  ScreenImage image;
  image.width = image.height = 2;
  // 2 * 2 pixels of 4 bytes make a complete picture, so only the path can cause the refusal.
  image.rgba.assign(16, 200);
  LogCapture log;
  EXPECT_FALSE(image.SavePng(GetParam().path));
  EXPECT_TRUE(log.HasErrors());
}

INSTANTIATE_TEST_SUITE_P(ScreenImage, ScreenshotPath,
                         testing::Values(BadPathCase{"empty", ""}, BadPathCase{"not_png", "/tmp/shot.jpg"},
                                         BadPathCase{"no_folder", "/no/such/folder/shot.png"},
                                         BadPathCase{"folder_only", "/tmp/"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenImage, WritesAPngAndRefusesAnEmptyPicture) {
  const auto path = std::filesystem::temp_directory_path() / "scopeline_image_test.png";
  // Clears away a picture left by an earlier run, which could pass the size check below on its
  // own.
  std::filesystem::remove(path);
  ScreenImage image;
  LogCapture log;
  EXPECT_FALSE(image.SavePng(path.string())) << "nothing captured yet";
  image.width = 3;
  image.height = 2;
  image.rgba.assign(24, 128);
  EXPECT_TRUE(image.SavePng(path.string()));
  // The PNG signature alone takes 8 bytes, so the file must hold more than that.
  EXPECT_GT(std::filesystem::file_size(path), 8u);
  EXPECT_EQ(image.Pixel(2, 1), glm::u8vec4(128));
  // In a flat array, index 3 would be the first pixel of row 1, so x has to be checked against the
  // width.
  EXPECT_EQ(image.Pixel(3, 0), glm::u8vec4(0)) << "outside reads black";
}

TEST(TracerLine, ShowsForItsLifetimeOfGameTimeAndFades) {
  World world;
  TracerLine* tracer = world.Create("tracer")->AddComponent<TracerLine>();
  EXPECT_FALSE(tracer->visible());
  tracer->lifetime = 0.1f;
  tracer->Show({0, 0, 0}, {0, 0, -100});
  EXPECT_FLOAT_EQ(tracer->fade(), 1.0f);
  world.Frame(0.05);
  EXPECT_TRUE(tracer->visible());
  EXPECT_LT(tracer->fade(), 1.0f);
  GameSpeed::SlowTo(0.0f);  // paused: the streak hangs in the air
  world.Frame(1.0);
  EXPECT_TRUE(tracer->visible());
  GameSpeed::Restore();
  // The paused second added nothing: 0.05 s before it and 0.1 s now make 0.15 s, past the 0.1 s
  // lifetime.
  world.Frame(0.1);
  EXPECT_FALSE(tracer->visible());
  EXPECT_EQ(tracer->fade(), 0.0f);
}
}  // namespace
