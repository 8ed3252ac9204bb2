// A whole mission as a person sees it, played by the autoplay in a real window: one picture
// in the middle of a fire fight (the player under fire, enemies in view) and one during the
// level-end flight to the last body. Skipped without a display; SCOPELINE_SHOT_DIR names
// where the pictures go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameScenes.h"
#include "mission/AutoShootController.h"
#include "mission/EnemyWaveController.h"
#include "platform/anim/BoneRig.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Ironsights.h"
#include "platform/kit/Kit.h"
#include "platform/render/GlRenderer.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "progress/SavedKeys.h"
#include "support/Pictures.h"
#include "types/WeaponName.h"

namespace {

bool Sky(glm::u8vec4 p) { return p.b > p.r && p.b > 90; }

// A mission in a real window: the game's systems, GL, the shipped data, the autoplay.
class MissionPictures : public MissionPictureWorld {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see a mission";
  }
  void Start(const char* level, WeaponName weapon, float holdFire, glm::ivec2 size = {kWidth, kHeight}) {
    OpenMission(level, weapon, size);
    if (HasFatalFailure()) return;
    renderer->DrawOnlyCaptures(true);  // whole stretches of play lead to each picture
    autoplay = world->Create("AutoPlayer")->AddComponent<AutoPlayer>();
    autoplay->holdFireUntil = holdFire;
    world->KeepAcrossLoads(&autoplay->gameObject());
  }
  void TearDown() override {
    AutoShootController::canUseAutoShoot = true;
    MissionPictureWorld::TearDown();
  }
  const PlayerController* Player() const {
    const GameObject* player = world->FindWithTag("Player");
    return player ? player->GetComponent<PlayerController>() : nullptr;
  }
  bool Playing() const { return autoplay->outcome() == AutoPlayer::Outcome::Playing; }

  AutoPlayer* autoplay = nullptr;
};

TEST_F(MissionPictures, AFireFightWithTheDamageArrowOnScreen) {
  // The place's last level, its waves two or three strong: they walk in to their firing range
  // (half a minute from across the ground) and are shooting when the player answers, and one
  // kill at a time leaves the others firing. With the aids on, auto-fire would answer for the
  // player while it holds its fire.
  Start("snow-4", WeaponName::DesertEagle, 45.0f);
  store->SetInt(SavedKeys::AutoShoot, 0);
  float lastHitPoints = 1e9f;
  bool fight = false;
  for (int frame = 0; frame < 6000 && Playing() && !fight; ++frame) {
    world->Frame(1.0 / 60);
    const PlayerController* pc = Player();
    if (!pc) continue;
    const bool hitNow = pc->hitPoints < lastHitPoints && lastHitPoints < 1e9f;
    lastHitPoints = pc->hitPoints;
    if (!hitNow || Time::timeExact() < autoplay->holdFireUntil) continue;
    fight = true;
    ASSERT_TRUE(renderer->RequestScreenshot(ShotPath("scopeline_mission_fight.png")));
    world->Frame(1.0 / 60);
    const ScreenImage& shot = renderer->lastCapture();
    EXPECT_TRUE(Sky(shot.Pixel(kWidth / 4, 20))) << "the sky above the fight";
  }
  EXPECT_TRUE(fight) << "no enemy hit the player while it fought (still playing: " << Playing() << ", "
                     << Time::timeExact() << " s)";
}

TEST_F(MissionPictures, TheLevelEndSlowsTheWorldAndFliesToTheLastBody) {
  Start("snow-1", WeaponName::Carbine, 0.0f);
  double flightSeenAt = -1;
  bool flight = false, arrived = false;
  for (int frame = 0; frame < 12000 && Playing(); ++frame) {
    const EnemyWaveController* waves = EnemyWaveController::instance;
    if (waves && waves->levelEnding() && flightSeenAt < 0) flightSeenAt = Time::realtimeExact();
    if (!flight && flightSeenAt >= 0 && Time::realtimeExact() - flightSeenAt > 0.6) {
      flight = true;
      EXPECT_NEAR(Time::timeScale(), 0.1f, 1e-4f) << "the world slows for the flight";
      ASSERT_TRUE(renderer->RequestScreenshot(ShotPath("scopeline_mission_flight.png")));
    }
    // At the end of the flight the body lies in the middle of the picture, a few metres off.
    if (!arrived && flightSeenAt >= 0 && Time::realtimeExact() - flightSeenAt > 1.8 && waves && waves->lastEnemyKilled &&
        waves->bulletCamera) {
      arrived = true;
      const Camera& eye = *waves->bulletCamera;
      const Transform* hips = BoneRig::FindDescendant(waves->lastEnemyKilled->transform(), "Hips");
      ASSERT_NE(hips, nullptr);
      const glm::vec3 body = eye.WorldToScreenPoint(hips->position(), {kWidth, kHeight});
      EXPECT_GT(body.z, 1.2f) << "not up against the lens";
      EXPECT_NEAR(body.x, kWidth / 2, kWidth / 5) << "the body in the middle of the picture";
      EXPECT_NEAR(body.y, kHeight / 2, kHeight / 4);
      ASSERT_TRUE(renderer->RequestScreenshot(ShotPath("scopeline_mission_flight_end.png")));
    }
    world->Frame(1.0 / 60);
  }
  EXPECT_EQ(autoplay->outcome(), AutoPlayer::Outcome::Won);
  EXPECT_TRUE(flight) << "the level end never flew";
  EXPECT_TRUE(arrived) << "the flight never came to the body";
}

// Through the sniper's scope on a wide and on a phone-shaped screen: black everywhere outside
// one round opening, the world inside it, the reticle over it, and the HUD still on top.
class ScopePictures : public MissionPictures, public testing::WithParamInterface<glm::ivec2> {};

TEST_P(ScopePictures, OneRoundOpeningInABlackMaskUnderTheHud) {
  const glm::ivec2 size = GetParam();
  Start("desert-1", WeaponName::KochMS590, 0.0f, size);
  // The autoplay brings the player in; then the scripted thumb holds the zoom button.
  ScriptedInput* script = nullptr;
  for (int frame = 0; frame < 600 && !script; ++frame) {
    world->Frame(1.0 / 60);
    if (GameObject* player = world->FindWithTag("Player")) script = player->GetComponent<ScriptedInput>();
  }
  ASSERT_NE(script, nullptr);
  autoplay->SetEnabled(false);
  script->Zoom(true);
  for (int frame = 0; frame < 90; ++frame) world->Frame(1.0 / 60);
  const Ironsights* sights = world->FindWithTag("Player")->GetComponent<Ironsights>();
  ASSERT_TRUE(sights && sights->scopeShown()) << "the rifle's scope is not up";
  const std::string name = "scopeline_mission_scope_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
  ASSERT_TRUE(renderer->RequestScreenshot(ShotPath(name)));
  world->Frame(1.0 / 60);
  const ScreenImage& shot = renderer->lastCapture();
  ASSERT_EQ(shot.width, size.x);
  const auto dark = [](glm::u8vec4 p) { return p.r < 12 && p.g < 12 && p.b < 12; };
  const glm::vec2 centre = glm::vec2(size) * 0.5f;
  const float radius = 0.46f * static_cast<float>(std::min(size.x, size.y));
  const auto at = [&](float fraction, float degrees) {
    const glm::vec2 p = centre + fraction * radius * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    return shot.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // Just outside the rim all round (the old square opening showed the world in its corners),
  // and at the far sides of a wide screen.
  for (const float degrees : {45.0f, 135.0f, 225.0f, 315.0f, 20.0f}) {
    SCOPED_TRACE(degrees);
    EXPECT_TRUE(dark(at(1.03f, degrees))) << "outside the opening is black";
    EXPECT_FALSE(dark(at(0.9f, degrees))) << "inside the opening the world shows";
  }
  EXPECT_TRUE(dark(shot.Pixel(size.x / 2 + static_cast<int>(radius * 1.3f), size.y / 2 + 40)));
  EXPECT_TRUE(dark(shot.Pixel(size.x / 2, size.y / 2 + static_cast<int>(radius * 0.5f)))) << "the reticle's lower hair";
  // The HUD stays on top of the mask: the health bar's light frame in the top left corner.
  const GameObject* hud = world->Find("GameplayHud");
  ASSERT_NE(hud, nullptr);
  int lit = 0;
  for (int x = 0; x < size.x / 4; x += 4)
    for (int y = 0; y < size.y / 8; y += 4) lit += dark(shot.Pixel(x, y)) ? 0 : 1;
  EXPECT_GT(lit, 20) << "the HUD shows over the black mask";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScopePictures, testing::Values(glm::ivec2(1280, 720), glm::ivec2(2400, 1080)),
                         [](const testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
