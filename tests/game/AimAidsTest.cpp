// Aim assist and the two aid toggles: the assist turns the view only when the player has left
// the look control alone, only towards an enemy already near the crosshair, axis by axis, and
// never towards a point behind the camera; each toggle keeps its choice in the store.
#include <gtest/gtest.h>

#include "mission/AutoAssistController.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "mission/GameManagerController.h"
#include "platform/engine/Engine.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/LookController.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRegistry.h"
#include "platform/render/Camera.h"
#include "progress/SavedKeys.h"

namespace {

// Runs the assist controller and the two aid toggles in a bare world, stepped by hand at 60 frames
// a second. The assist fixture switches input and look control off, so a test writes the input,
// steps frames and reads the angles that the assist alone has turned. The toggle fixture puts an
// in-memory store in place first, then places toggles that read and write it. The on/off flags are
// statics shared by the whole process, so both fixtures set what they use back to on.
constexpr double kStep = 1.0 / 60.0;

class AimAssist : public testing::Test {
 protected:
  AimAssist() {
    GameSpeed::Restore();
    AutoAssistHandler::canUseAutoAssist = true;
    GameObject* player = world.Create("Player");
    input = player->AddComponent<InputReader>();
    input->SetEnabled(false);  // the test writes the look input itself
    look = player->AddComponent<LookController>();
    look->SetEnabled(false);   // and nothing but the assist turns the angles
    camera = world.Create("Main Camera")->AddComponent<Camera>();
    assist = world.Create("AutoAssist")->AddComponent<AutoAssistController>();
    assist->playerRotationController = look;
    assist->inputControlSystem = input;
    assist->mainCamera = camera;
    assist->defaulOriginPoint = world.Create("Origin");
    assist->focusPlane2DReference = world.Create("Focus");
    assist->assistSpeed = 3.0f;
  }
  ~AimAssist() override { AutoAssistHandler::canUseAutoAssist = true; }

  // An enemy whose aim point (1.5 m above its feet) is at `aim`.
  NpcBrain* Enemy(const glm::vec3& aim) {
    GameObject* npc = world.Create("Npc");
    // Takes the aim height off again, so a test can name the point aimed at: an aim y of 1.5 puts
    // the feet at y 0.
    npc->transform().SetPosition(aim - glm::vec3(0, AutoAssistController::kAimHeight, 0));
    NpcBrain* brain = npc->AddComponent<NpcBrain>();
    brain->SetEnabled(false);  // in the registry, but standing still
    NpcRegistry::Of(world).Add(*brain);
    return brain;
  }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient of 17.999 still
    // gives 18 frames; Run(kStep) is exactly one.
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) world.Frame(kStep);
  }

  World world;
  InputReader* input = nullptr;
  LookController* look = nullptr;
  Camera* camera = nullptr;
  AutoAssistController* assist = nullptr;
};

TEST_F(AimAssist, TurnsTowardsAnEnemyNearTheCrosshairAfterTheWait) {
  Enemy({1.5f, 1.5f, -20.0f});  // a little right of and above the middle
  Run(0.3);
  EXPECT_TRUE(assist->isInFocusRadius);
  EXPECT_FLOAT_EQ(look->horizontalAngle, 0.0f) << "not before the player has let go for half a second";
  Run(0.5);
  EXPECT_GT(look->horizontalAngle, 0.0f) << "turns right";
  EXPECT_GT(look->verticalAngle, 0.0f) << "and up";
  // 0.8 s in all, less the half-second wait, leaves about 0.3 s of turning. The bound of 1.5 is
  // what speed 3 would cover in half a second.
  EXPECT_LT(look->horizontalAngle, 3.0f * 0.5f) << "at its own slow rate";
}

TEST_F(AimAssist, AnyLookInputStopsItAndStartsTheWaitAgain) {
  Enemy({1.5f, 1.5f, -20.0f});
  Run(0.7);
  ASSERT_GT(assist->currentTime, 0.5f);
  // Even a tiny input counts. With the reader disabled nothing else writes this field, so it stays
  // set for the rest of the test and keeps the wait from running.
  input->lookX = 0.0001f;
  Run(kStep);
  EXPECT_FLOAT_EQ(assist->currentTime, 0.0f);
  EXPECT_FALSE(assist->canAssist);
  EXPECT_FALSE(assist->hasReaced);
  const float held = look->horizontalAngle;
  Run(0.3);
  EXPECT_FLOAT_EQ(look->horizontalAngle, held) << "the hand aims, the assist keeps still";
}

TEST_F(AimAssist, AnEnemyStraightAboveIsTurnedToOnTheVerticalAxisOnly) {
  Enemy({0.0f, 1.5f, -20.0f});
  Run(1.0);
  EXPECT_FLOAT_EQ(look->horizontalAngle, 0.0f);
  EXPECT_GT(look->verticalAngle, 0.0f);
}

TEST_F(AimAssist, OnTheEnemyItStopsAndReportsIt) {
  Enemy({0.05f, 0.05f, -20.0f});
  // 36 frames, longer than the wait, so angles of 0 come from being on target and not from the
  // wait still running.
  Run(0.6);
  EXPECT_TRUE(assist->hasReaced);
  EXPECT_FLOAT_EQ(look->horizontalAngle, 0.0f);
  EXPECT_FLOAT_EQ(look->verticalAngle, 0.0f);
}

TEST_F(AimAssist, FarFromTheCrosshairOrSwitchedOffItDoesNothing) {
  Enemy({12.0f, 0.0f, -20.0f});
  Run(1.0);
  EXPECT_FALSE(assist->isInFocusRadius);
  EXPECT_FLOAT_EQ(look->horizontalAngle, 0.0f);
  AutoAssistHandler::canUseAutoAssist = false;
  // The same place that draws the view in the first test, so only the switch can be what keeps the
  // angle at 0.
  Enemy({1.5f, 1.5f, -20.0f});
  Run(1.0);
  EXPECT_FLOAT_EQ(look->horizontalAngle, 0.0f);
}

TEST_F(AimAssist, AnEnemyBehindTheCameraIsChosenAndBlocksTheTurn) {
  // Straight behind on the camera's axis, so there is no sideways offset; the negative depth in
  // position2d.z is what tells it from a target in the crosshair.
  NpcBrain* behind = Enemy({0.0f, 0.0f, 3.0f});
  Run(1.0);
  EXPECT_EQ(assist->focusObject.get(), &behind->gameObject());
  EXPECT_LT(assist->position2d.z, 0.0f);
  EXPECT_FLOAT_EQ(look->horizontalAngle, 0.0f);
  EXPECT_FLOAT_EQ(look->verticalAngle, 0.0f);
}

TEST_F(AimAssist, ThePlayersOwnBotsAreNeverChosen) {
  // At the same depth as the enemy and nearer the middle, 0.1 against 3.0, so it would win if
  // sides were ignored.
  NpcBrain* friendly = Enemy({0.1f, 0.0f, -20.0f});
  friendly->factionNum = AutoAssistController::kPlayersSide;
  NpcBrain* enemy = Enemy({3.0f, 0.0f, -20.0f});
  Run(kStep);
  EXPECT_EQ(assist->FindClosestTarget(), &enemy->transform());
}

TEST_F(AimAssist, TheNearestOnScreenWinsAndTheLaterOneOnATie) {
  Enemy({3.0f, 0.0f, -20.0f});
  NpcBrain* near = Enemy({1.0f, 0.0f, -20.0f});
  Run(kStep);
  EXPECT_EQ(assist->FindClosestTarget(), &near->transform());
  // Same point as the one before, but registered later. The search is called directly with no
  // frame in between, so it must see the new entry at once.
  NpcBrain* twin = Enemy({1.0f, 0.0f, -20.0f});
  EXPECT_EQ(assist->FindClosestTarget(), &twin->transform());
}

// Both toggles alike: a first start stores on, a stored 0 shows off, a tap flips at once.
class AidToggles : public testing::Test {
 protected:
  void SetUp() override {
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
  }
  void TearDown() override {
    SavedState::SetCurrent(nullptr);
    AutoAssistHandler::canUseAutoAssist = AutoShootController::canUseAutoShoot = true;
  }
  template <class Toggle>
  Toggle* Place() {
    GameObject* button = world.Create("Toggle");
    auto* toggle = button->AddComponent<Toggle>();
    toggle->onImg = world.Create("On", &button->transform());
    toggle->offImg = world.Create("Off", &button->transform());
    // One frame lets the new toggle start and read the store.
    world.Frame(kStep);
    return toggle;
  }
  // Takes one toggle type through a first start, a tap, a second placing and a tap back. `flag`
  // refers to the type's static, so it shows each change directly.
  template <class Toggle>
  void Check(const char* key, bool& flag) {
    Toggle* first = Place<Toggle>();
    EXPECT_EQ(store->GetInt(key), 1) << key << ": a new player has the aid on";
    EXPECT_TRUE(flag);
    EXPECT_TRUE(first->onImg->activeSelf());
    EXPECT_FALSE(first->offImg->activeSelf());
    // No frame is run after the tap: store, flag and pictures must all have changed when the call
    // returns.
    first->ChangeState();
    EXPECT_EQ(store->GetInt(key), 0);
    EXPECT_FALSE(flag) << key << ": off at once";
    EXPECT_TRUE(first->offImg->activeSelf());
    EXPECT_FALSE(first->onImg->activeSelf());

    Toggle* again = Place<Toggle>();  // the next scene reads the stored choice
    EXPECT_FALSE(flag);
    EXPECT_TRUE(again->offImg->activeSelf());
    EXPECT_EQ(Toggle::instance, again);
    again->CallOperation("ChangeState");  // as its button does
    EXPECT_EQ(store->GetInt(key), 1);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(again->onImg->activeSelf());
  }

  // Declared before the world, so it is destroyed after the world and the toggles in it.
  std::unique_ptr<SavedState> store;
  World world;
};

TEST_F(AidToggles, AimAssistKeepsItsChoice) { Check<AutoAssistHandler>(SavedKeys::AutoAssist, AutoAssistHandler::canUseAutoAssist); }
TEST_F(AidToggles, AutoFireKeepsItsChoice) { Check<AutoShootController>(SavedKeys::AutoShoot, AutoShootController::canUseAutoShoot); }

TEST_F(AidToggles, TheKitsAutoFireReadsTheToggleThroughTheMissionManager) {
  EXPECT_FALSE(KitHooks::Of(world).autoShootAllowed()) << "no mission: no auto-fire";
  world.Create("GameManager")->AddComponent<GameManagerController>();
  AutoShootController* toggle = Place<AutoShootController>();
  EXPECT_TRUE(KitHooks::Of(world).autoShootAllowed());
  toggle->ChangeState();
  EXPECT_FALSE(KitHooks::Of(world).autoShootAllowed());
}

}  // namespace
