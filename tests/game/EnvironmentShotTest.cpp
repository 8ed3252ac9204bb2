// One picture per environment from the player's spawn, drawn by GL under a display (Xvfb) and
// saved for a person to look at: SCOPELINE_SHOT_DIR names the folder (the temp folder if unset).
// Without a display it skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameWorld.h"
#include "platform/device/Window.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Overlay.h"
#include "support/Pictures.h"

namespace {
class EnvironmentShot : public GameWorld, public testing::WithParamInterface<EnvironmenName> {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to take the pictures";
    window = OpenPictureWindow(960, 540);
    ASSERT_NE(window, nullptr);
    renderer = AddPictureRenderer(world, *window);
    ASSERT_NE(renderer, nullptr);
  }
  std::unique_ptr<Window> window;
  GlRenderer* renderer = nullptr;
};

TEST_P(EnvironmentShot, FromThePlayersSpawn) {
  Register();
  for (const LevelDataFile* level : progress->levels())
    if (level->environment == GetParam() && level->modeType == ModesTypes::Campaign) {
      StartLevel(level->id);
      break;
    }
  Run(1.5f);  // the mode scene, the placement, physics and a little rain or snow
  const std::string png = ShotPath("scopeline_env_" + NameOf(GetParam()) + ".png");
  ASSERT_TRUE(renderer->RequestScreenshot(png));
  world.Frame(kStep);
  const ScreenImage& image = renderer->lastCapture();
  ASSERT_EQ(image.width, 960);
  EXPECT_TRUE(std::filesystem::exists(png));
  // Sky above, ground below: the two halves of the picture are not one colour.
  const glm::ivec4 top = glm::ivec4(image.Pixel(480, 20)), bottom = glm::ivec4(image.Pixel(480, 520));
  EXPECT_GT(std::abs(top.r - bottom.r) + std::abs(top.g - bottom.g) + std::abs(top.b - bottom.b), 20) << png;
  EXPECT_GT(renderer->stats().meshes, 20) << "the place is drawn, not just its sky";
}

INSTANTIATE_TEST_SUITE_P(All, EnvironmentShot,
                         testing::ValuesIn([] {
                           std::vector<EnvironmenName> all;
                           for (const auto& [value, name] : EnumTable<EnvironmenName>::values) all.push_back(value);
                           return all;
                         }()),
                         [](const auto& info) { return NameOf(info.param); });
}  // namespace
