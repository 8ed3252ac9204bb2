// The enemies' new pieces as a person sees them, drawn by GL in a real window: a fixed gun on
// its sandbags firing a burst in a later industry level, and the crosshair turned red over a
// figure's body. Skipped without a display; SCOPELINE_SHOT_DIR names where the pictures go.
#include <gtest/gtest.h>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/GameScenes.h"
#include "content/NpcPrefabs.h"
#include "mission/AIFireBrain.h"
#include "mission/CrossHairController.h"
#include "platform/engine/Engine.h"
#include "platform/kit/NpcBrain.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/ui/UiImage.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "support/Pictures.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class EnemyPictures : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the enemies";
  }
  void Start(const char* level) {
    GameSpeed::Restore();
    Random::Seed(1);
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    files.LoadFolder(Paths::Data());
    catalog = std::make_unique<ProgressCatalog>(files);
    LevelDataFile* chosen = catalog->FindLevel(level);
    ASSERT_NE(chosen, nullptr);
    catalog->selection().selectedLevel = chosen;
    CommandLine line;
    line.width = kWidth;
    line.height = kHeight;
    window = OpenWindow(line);
    ASSERT_NE(window, nullptr);
    world = std::make_unique<World>();
    renderer = dynamic_cast<GlRenderer*>(&AddBackends(*world, line, window.get()));
    ASSERT_NE(renderer, nullptr);
    RegisterGameScenes(*world, *catalog, files);
    ASSERT_TRUE(world->LoadScene(NameOf(chosen->environment)));
  }
  void TearDown() override {
    world.reset();  // before the window its renderer draws into
    window.reset();
    SavedState::SetCurrent(nullptr);
  }
  const ScreenImage& Shoot(const char* name) {
    EXPECT_TRUE(renderer->RequestScreenshot(ShotPath(name)));
    world->Frame(1.0 / 60);
    return renderer->lastCapture();
  }

  std::unique_ptr<SavedState> store;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> catalog;
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  GlRenderer* renderer = nullptr;
};

TEST_F(EnemyPictures, AFixedGunFiresABurstFromItsSandbags) {
  Start("industry-3");
  world->Frame(1.0 / 60);
  AIFireBrain* gun = world->FindByType<AIFireBrain>();
  ASSERT_NE(gun, nullptr);
  // A camera of its own beside the gun, over every other, looking past it along its fire.
  const Transform& base = gun->transform();
  GameObject* eye = world->Create("Onlooker");
  const glm::vec3 from = base.position() + base.right() * 3.0f + base.forward() * 5.0f + glm::vec3(0, 1.7f, 0);
  eye->transform().SetPositionAndRotation(
      from, Transform::LookRotation(base.position() + base.forward() * 1.5f + glm::vec3(0, 0.7f, 0) - from, glm::vec3(0, 1, 0)));
  Camera* camera = eye->AddComponent<Camera>();
  camera->depth = 50.0f;
  // Into the first burst, which comes a few seconds in: rounds in the air.
  for (int frame = 0; frame < 60 * (gun->burstWait + 0.7f); ++frame) world->Frame(1.0 / 60);
  ASSERT_TRUE(gun->isFiringNow);
  const ScreenImage& shot = Shoot("scopeline_enemies_fixed_gun.png");
  ASSERT_EQ(shot.width, kWidth);
}

TEST_F(EnemyPictures, TheCrosshairIsRedOverAFigure) {
  Start("industry-1");
  // A gunner in blue, so the red near the middle of the picture is the crosshair's own.
  GameObject* figure = world->Instantiate(NpcPrefabs::kGunner);
  figure->SetActive(true);
  figure->GetComponent<NpcBrain>()->SetEnabled(false);  // it stands where it is put, on the line of sight
  CrossHairController* cross = nullptr;
  for (int frame = 0; frame < 120 && !cross; ++frame) {
    world->Frame(1.0 / 60);
    cross = CrossHairController::instance;
  }
  ASSERT_NE(cross, nullptr);
  const Transform& view = cross->mainCamera->transform();
  for (int frame = 0; frame < 30; ++frame) {
    const glm::vec3 ahead = view.position() + view.forward() * 10.0f;
    figure->transform().SetPositionAndRotation(ahead - glm::vec3(0, 1.3f, 0),
                                               Transform::LookRotation(view.position() - ahead, glm::vec3(0, 1, 0)));
    world->Frame(1.0 / 60);
  }
  ASSERT_EQ(cross->crossHairImgComponents.front()->color, cross->fleshColor);
  const ScreenImage& shot = Shoot("scopeline_enemies_red_crosshair.png");
  int red = 0;
  for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; ++x)
    for (int y = kHeight / 2 - 60; y < kHeight / 2 + 60; ++y) {
      const glm::u8vec4 p = shot.Pixel(x, y);
      red += p.r > 180 && p.g < 90 && p.b < 90 ? 1 : 0;
    }
  EXPECT_GT(red, 10) << "the crosshair shows red over the figure";
}

}  // namespace
