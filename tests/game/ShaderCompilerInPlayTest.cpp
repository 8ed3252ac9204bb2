// The shader compiler in a real mission: the programs a scene draws with are built before it
// loads or in the frame that first needs them (the port's lamps at night, the sun's shadows
// from level 3), and after every frame the compiler's built-ins are let go of, since they hold
// megabytes of the driver's memory for nothing once the programs are made. Skipped without a
// display.
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Device.h"
#include "platform/engine/World.h"
#include "platform/render/GlRenderer.h"
#include "support/Pictures.h"
#include "types/WeaponName.h"

namespace {

struct CompilerCase {
  const char* level;
  int quality;
  bool buildsInPlay;  // the scene needs a program the start did not build
};

class ShaderCompilerInPlay : public MissionPictureWorld, public testing::WithParamInterface<CompilerCase> {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to draw a mission";
  }
};

TEST_P(ShaderCompilerInPlay, IsLetGoOfAfterEveryFrameThatBuiltAProgram) {
  const CompilerCase& c = GetParam();
  OpenMission(c.level, WeaponName::DesertEagle);
  if (HasFatalFailure()) return;
  world->system<Device>()->SetQualityLevel(c.quality);
  int built = 0;
  for (int frame = 0; frame < 90; ++frame) {
    world->Frame(1.0 / 60);
    built += renderer->stats().programsBuilt;
    ASSERT_FALSE(renderer->stats().compilerHeld) << "frame " << frame;
  }
  EXPECT_EQ(built > 0, c.buildsInPlay) << built << " programs built in play";
  EXPECT_GT(renderer->stats().meshes, 20) << "the place is drawn";
  // The programs built in play draw: the scene is not black.
  const ScreenImage& shot = Shot((std::string("compiler_") + c.level + "_level" + std::to_string(c.quality) + ".png").c_str());
  EXPECT_LT(ShareOfColor(shot, {0, 0, 0, 1}, 4), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Missions, ShaderCompilerInPlay,
                         testing::Values(CompilerCase{"desert-1", 2, false}, CompilerCase{"portnight-1", 2, true},
                                         CompilerCase{"city-1", 3, true}),
                         [](const testing::TestParamInfo<CompilerCase>& info) {
                           std::string n = std::string(info.param.level) + "_level" + std::to_string(info.param.quality);
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

}  // namespace
