// The enemies' new pieces as a person sees them, drawn by GL in a real window: a fixed gun on
// its sandbags firing a burst in a later industry level, and the crosshair turned red over a
// figure's body. Skipped without a display; SCOPELINE_SHOT_DIR names where the pictures go.
#include <gtest/gtest.h>

#include "content/NpcPrefabs.h"
#include "mission/AIFireBrain.h"
#include "mission/CrossHairController.h"
#include "platform/engine/Engine.h"
#include "platform/kit/NpcBrain.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "support/Pictures.h"

namespace {

class EnemyPictures : public MissionPictureWorld {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the enemies";
  }
};

TEST_F(EnemyPictures, AFixedGunFiresABurstFromItsSandbags) {
  OpenMission("industry-3");
  ASSERT_FALSE(HasFatalFailure());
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
  const ScreenImage& shot = Shot("scopeline_enemies_fixed_gun.png");
  ASSERT_EQ(shot.width, kWidth);
}

TEST_F(EnemyPictures, TheCrosshairIsRedOverAFigure) {
  OpenMission("industry-1");
  ASSERT_FALSE(HasFatalFailure());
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
  const ScreenImage& shot = Shot("scopeline_enemies_red_crosshair.png");
  int red = 0;
  for (int x = kWidth / 2 - 60; x < kWidth / 2 + 60; ++x)
    for (int y = kHeight / 2 - 60; y < kHeight / 2 + 60; ++y) {
      const glm::u8vec4 p = shot.Pixel(x, y);
      red += p.r > 180 && p.g < 90 && p.b < 90 ? 1 : 0;
    }
  EXPECT_GT(red, 10) << "the crosshair shows red over the figure";
}

}  // namespace
