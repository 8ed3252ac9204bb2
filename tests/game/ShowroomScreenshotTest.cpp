// The "Showroom" as a person sees it: drawn by GL under a display (Xvfb in CI), read back and
// saved, so the picture can be looked at as well as checked here. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/Showroom.h"
#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/render/GlRenderer.h"
#include "support/Pictures.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;


bool IsGold(glm::u8vec4 p) { return p.r > 170 && p.g > 110 && p.b < 90 && p.r > p.g; }

class ShowroomScreenshot : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the showroom";
    GameSpeed::Restore();
    CommandLine line;  // the window and the systems the program itself opens
    line.width = kWidth;
    line.height = kHeight;
    window = OpenWindow(line);
    ASSERT_NE(window, nullptr);
    renderer = dynamic_cast<GlRenderer*>(&AddBackends(world, line, window.get()));
    ASSERT_NE(renderer, nullptr);
    RegisterShowroomScene(world);
  }

  World world;
  std::unique_ptr<Window> window;
  GlRenderer* renderer = nullptr;
};

TEST_F(ShowroomScreenshot, SkyAboveGroundWithGoldCoinsAndThePanelSlidIn) {
  ASSERT_TRUE(world.LoadScene("Showroom"));
  for (int i = 0; i < 90; ++i) world.Frame(1.0 / 60.0);
  const std::string png = ShotPath("scopeline_showroom.png");
  ASSERT_TRUE(renderer->RequestScreenshot(png));
  world.Frame(1.0 / 60.0);
  const ScreenImage& image = renderer->lastCapture();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  EXPECT_TRUE(std::filesystem::exists(png)) << png;

  const glm::u8vec4 sky = image.Pixel(kWidth * 3 / 5, 12);
  EXPECT_GT(sky.b, sky.r + 40) << "blue sky at the top";
  const glm::u8vec4 ground = image.Pixel(kWidth * 3 / 5, kHeight - 12);
  EXPECT_LT(ground.b, ground.g + 10) << "no sky at the bottom";

  int gold = 0;  // over the 3-D view, right of the side panel and above the buttons
  for (int y = kHeight / 6; y < kHeight * 5 / 6; y += 2)
    for (int x = kWidth * 2 / 5; x < kWidth * 4 / 5; x += 2) gold += IsGold(image.Pixel(x, y)) ? 1 : 0;
  EXPECT_GT(gold, 30) << "the coins show";

  const glm::u8vec4 panel = image.Pixel(60, kHeight / 2);
  EXPECT_LT(panel.r + panel.g + panel.b, 3 * 110) << "the dark side panel has slid in";
}

}  // namespace
