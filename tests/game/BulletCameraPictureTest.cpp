// The kill-shot replay as a player sees it, played by the autoplay with the sniper rifle in a
// real window: the bullet in flight with the world held still, the impact view, and the
// player's own view while the world eases back to full speed. Skipped without a display;
// SCOPELINE_SHOT_DIR names where the pictures go.
#include <gtest/gtest.h>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameScenes.h"
#include "mission/BulletCameraAnimation.h"
#include "mission/SlowMoBulletController.h"
#include "platform/device/Window.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Kit.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "support/Pictures.h"
#include "types/WeaponName.h"

namespace {

bool Black(glm::u8vec4 p) { return p.r < 8 && p.g < 8 && p.b < 8; }

class BulletCameraPictures : public MissionPictureWorld {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the replay";
    OpenMission("sniper-1", WeaponName::KochMS590);
    autoplay = world->Create("AutoPlayer")->AddComponent<AutoPlayer>();
    world->KeepAcrossLoads(&autoplay->gameObject());
  }
  // Steps until `condition` holds; false when the mission ended first.
  bool PlayUntil(const std::function<bool()>& condition, int frames = 12000) {
    for (int i = 0; i < frames && autoplay->outcome() == AutoPlayer::Outcome::Playing; ++i) {
      world->Frame(1.0 / 60);
      if (condition()) return true;
    }
    return false;
  }
  AutoPlayer* autoplay = nullptr;
};

TEST_F(BulletCameraPictures, TheFlightTheImpactAndTheWorldEasingBack) {
  SlowMoBulletController* bullet = nullptr;
  ASSERT_TRUE(PlayUntil([&] { return (bullet = world->FindByType<SlowMoBulletController>()) != nullptr; }));
  // The picture from behind the bullet, the framing a player remembers.
  ASSERT_TRUE(bullet->bulletAnimation);
  bullet->bulletAnimation->IstestingMode = true;
  bullet->bulletAnimation->groupToPlay = 0;
  ASSERT_TRUE(PlayUntil([&] { return bullet->flying() && bullet->distancePercent < 45.0f; })) << "no kill shot flew";
  EXPECT_NEAR(Time::timeScale(), 0.0025f, 1e-6f) << "the world holds still for the flight";
  const Camera* camera = bullet->bulletCam.get();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 seen = camera->WorldToScreenPoint(bullet->bulletMesh->transform().position(), {kWidth, kHeight});
  EXPECT_GT(seen.z, 0.0f) << "the bullet is in front of the camera";
  EXPECT_NEAR(seen.x, kWidth / 2.0f, kWidth * 0.3f);
  EXPECT_NEAR(seen.y, kHeight / 2.0f, kHeight * 0.3f);
  const ScreenImage& flight = Shot("scopeline_bullet_flight.png");
  EXPECT_TRUE(Black(flight.Pixel(kWidth / 2, 4))) << "the letterbox of a replay";

  ASSERT_TRUE(PlayUntil([&] { return !bullet->flying(); }));
  PlayUntil([] { return false; }, 20);
  const ScreenImage& impact = Shot("scopeline_bullet_impact.png");
  EXPECT_TRUE(Black(impact.Pixel(kWidth / 2, 4))) << "the impact view is still part of the replay";
  EXPECT_EQ(renderer->stats().cameras, 1) << "the impact view covers the bullet's camera, which is not drawn under it";
  EXPECT_NEAR(Time::timeScale(), 0.1f, 1e-4f);

  ASSERT_TRUE(PlayUntil([] { return Time::timeScale() > 0.45f; }));
  const ScreenImage& easing = Shot("scopeline_bullet_easing_back.png");
  EXPECT_FALSE(Black(easing.Pixel(kWidth / 2, 4))) << "the player's own view, without the letterbox";
  EXPECT_LT(Time::timeScale(), 1.0f);
}

}  // namespace
