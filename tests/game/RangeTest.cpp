// The shooting range played as a person would: the scripted player turns onto a practice
// target through the real input path, fires the rifle in hand and brings the target down; and,
// under a display, the range as seen through the scope and with the pistol in hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/Range.h"
#include "mission/EnemyHealth.h"
#include "platform/anim/ClipPlayer.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Kit.h"
#include "platform/render/GlRenderer.h"
#include "progress/ProgressCatalog.h"
#include "support/Pictures.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class Range : public testing::Test {
 protected:
  // Every system the game runs with, as the program adds them; a window and GL when `drawn`.
  void Open(bool drawn) {
    CommandLine line;
    line.headless = !drawn;
    line.width = kWidth;
    line.height = kHeight;
    if (drawn) {
      window = OpenWindow(line);
      ASSERT_NE(window, nullptr);
    }
    world = std::make_unique<World>();
    renderer = dynamic_cast<GlRenderer*>(&AddBackends(*world, line, window.get()));
    ASSERT_EQ(renderer != nullptr, drawn);
    RegisterKitPrefabs(*world);
    SavedState::SetCurrent(store.get());
    files.LoadFolder(Paths::Data());
    progress = std::make_unique<ProgressCatalog>(files);
    RegisterRangeScene(*world, progress->weapons());
    ASSERT_TRUE(world->LoadScene("Range"));
    Run(1.0);  // placed, handed to physics, settled on the sand
    GameObject* player = world->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    script = player->AddComponent<ScriptedInput>();
    Run(0.1);
  }
  void TearDown() override {
    world.reset();  // before the window its renderer draws into
    window.reset();
    SavedState::SetCurrent(nullptr);
  }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world->Frame(1.0 / 60);
  }
  GameObject& Target(int n) const { return *world->Find("Target " + std::to_string(n)); }
  // Turns onto the target's chest and waits until the view rests there.
  void AimAt(int n) {
    script->LookAt(Target(n).transform().position() + glm::vec3(0, 1.3f, 0));
    for (int i = 0; i < 600 && !script->onTarget(); ++i) world->Frame(1.0 / 60);
    ASSERT_TRUE(script->onTarget());
    Run(0.3);
  }
  std::string SavePicture(const std::string& name) {
    const std::string path = ShotPath(name);
    EXPECT_TRUE(renderer->RequestScreenshot(path));
    world->Frame(1.0 / 60);
    return path;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<SavedState> store = SavedState::InMemory();
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> progress;
  std::unique_ptr<World> world;
  GlRenderer* renderer = nullptr;
  ScriptedInput* script = nullptr;
};

TEST_F(Range, TheScriptedPlayerBringsDownATargetThroughTheScope) {
  Open(false);
  EnemyHealth* health = Target(1).GetComponent<EnemyHealth>();
  EXPECT_EQ(Target(1).GetComponent<ClipPlayer>()->currentClip(), "Idle");
  script->Zoom(true);  // a sniper rifle fired from the hip scatters
  AimAt(1);
  for (int shot = 0; shot < 5 && health->Health > 0; ++shot) {
    script->Fire();
    Run(1.5);  // a bolt-action rifle needs its time between shots
  }
  EXPECT_LE(health->Health, 0);
  Run(0.1);
  EXPECT_EQ(Target(1).GetComponent<ClipPlayer>()->currentClip(), "Death");
  EXPECT_GT(Target(2).GetComponent<EnemyHealth>()->Health, 0) << "only the target aimed at falls";
}

bool Dark(glm::u8vec4 p) { return p.r < 40 && p.g < 40 && p.b < 40; }

TEST_F(Range, ThroughTheScopeTheEdgesGoDarkAndThePistolLeavesThemClear) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the range";
  Open(true);
  AimAt(4);
  script->Zoom(true);
  Run(1.0);
  SavePicture("scopeline_range_scope.png");
  const ScreenImage& scope = renderer->lastCapture();
  EXPECT_TRUE(Dark(scope.Pixel(20, 20)) && Dark(scope.Pixel(kWidth - 20, kHeight - 20))) << "the scope's surround is black";
  EXPECT_FALSE(Dark(scope.Pixel(kWidth / 2 + 60, kHeight / 2 - 60))) << "the view inside the scope shows the range";

  script->Zoom(false);
  script->SelectWeapon(1);
  Run(1.5);
  SavePicture("scopeline_range_pistol.png");
  const ScreenImage& pistol = renderer->lastCapture();
  EXPECT_FALSE(Dark(pistol.Pixel(20, 20)));
  EXPECT_GT(pistol.Pixel(640, 40).b, pistol.Pixel(640, 40).r) << "sky above";
}

}  // namespace
