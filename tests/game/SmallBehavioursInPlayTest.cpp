// The small scene behaviours where a player meets them, outside the Showroom: the fixed gun's
// beacon pulsing, the menu's coin ring turning after the orbiting camera, the impact pool
// holding its effects' scale, and the
// team match's Play again starting the match over; and the HUD's own fades.
#include <gtest/gtest.h>

#include <cmath>

#include "behaviours/FPSParticleSystemScaler.h"
#include "behaviours/LightBehaviorAuto.h"
#include "behaviours/RotationAnimation.h"
#include "content/NpcPrefabs.h"
#include "game/MenuWorld.h"
#include "mission/AIFireBrain.h"
#include "mission/EnemyWaveController.h"
#include "mission/GamePlayUIController.h"
#include "mission/ImpactsPoolManager.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/PlayerController.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/render/Light.h"
#include "platform/ui/UiButton.h"
#include "teammatch/MultiplayerUI.h"

namespace {

class SmallBehavioursInPlay : public MenuWorld {};

TEST_F(SmallBehavioursInPlay, TheFixedGunsBeaconPulses) {
  StartLevel("city-3");
  Run(0.1);
  const AIFireBrain* gun = world.FindByType<AIFireBrain>();
  ASSERT_NE(gun, nullptr);
  const Light* lamp = gun->gameObject().GetComponentInChildren<Light>();
  ASSERT_NE(lamp, nullptr);
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 90; ++i) {
    Frame();
    low = std::min(low, lamp->intensity);
    high = std::max(high, lamp->intensity);
  }
  EXPECT_LT(low, 0.5f);
  EXPECT_GT(high, 2.0f) << "the curve's flash came round within a cycle and a half";
}

TEST_F(SmallBehavioursInPlay, TheMenusCoinRingTurnsAfterTheCameraWithinItsClamp) {
  OpenMenu();
  const RotationAnimation* sway = world.FindByType<RotationAnimation>();
  ASSERT_NE(sway, nullptr);
  float most = 0.0f;
  for (int i = 0; i < 60 * 20; ++i) {
    Frame();
    most = std::max(most, std::abs(sway->rotationAngle.y));
  }
  EXPECT_GT(most, 5.0f) << "the camera came round to one side";
  EXPECT_LE(most, sway->clampAngleMax);
}

TEST_F(SmallBehavioursInPlay, ThePoolHoldsItsEffectsScale) {
  StartLevel("desert-1");
  Run(0.2);
  const FPSParticleSystemScaler* scale = ImpactsPoolManager::instance->gameObject().GetComponent<FPSParticleSystemScaler>();
  ASSERT_NE(scale, nullptr);
  EXPECT_FLOAT_EQ(scale->oldScale, scale->particlesScale) << "started, remembering the scale it began with";
}

TEST_F(SmallBehavioursInPlay, PlayAgainStartsTheTeamMatchOver) {
  StartLevel("teammatch");
  Run(0.5);
  // A weak handle, not the raw pointer: the new match's board may well be allocated where the
  // old one was freed, so comparing addresses cannot tell the two matches apart.
  const Ref<MultiplayerUI> first = MultiplayerUI::instance;
  ASSERT_TRUE(first);
  first->victoryPanel->SetActive(true);  // the match is over
  ASSERT_EQ(Play("wait 0.2\ntap PlayAgainButton\nwait 0.5"), "");
  EXPECT_FALSE(first) << "the finished match is gone";
  ASSERT_NE(MultiplayerUI::instance, nullptr) << "a new match";
  EXPECT_FALSE(MultiplayerUI::instance->victoryPanel->activeSelf());
  EXPECT_NE(world.GetSceneByName("Multiplayer"), nullptr);
}

}  // namespace

namespace {

// The whole HUD fades away when the player goes down and when the level-end flight begins.
class HudFades : public GameWorld {
 protected:
  HudFades() {
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
    StartLevel("desert-1");
    Run(0.5f);
    hud = GamePlayUIController::instance;
  }
  float Opacity() const { return hud->mainGameplyHud->alpha; }
  GamePlayUIController* hud = nullptr;
};

TEST_F(HudFades, TheHudFadesAsThePlayerGoesDown) {
  ASSERT_NE(hud, nullptr);
  EXPECT_FLOAT_EQ(Opacity(), 1.0f);
  world.FindByType<PlayerController>()->ApplyDamage(10000.0f, nullptr, false);
  Run(0.2f);
  EXPECT_GT(Opacity(), 0.0f) << "a fade, not a cut";
  Run(0.6f);
  EXPECT_LE(Opacity(), 0.0f);
}

TEST_F(HudFades, TheHudFadesForTheLevelEndFlight) {
  ASSERT_NE(hud, nullptr);
  EnemyWaveController::instance->onLevelEndStart.Raise();
  Run(1.0f);
  EXPECT_LE(Opacity(), 0.0f);
}

}  // namespace
