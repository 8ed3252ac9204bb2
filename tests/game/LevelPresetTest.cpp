// Level presets on a small hand-built mode scene: which presets a level switches on, where the
// player ends up and when physics takes over.
#include <gtest/gtest.h>

#include <set>

#include "content/PlayerStandIn.h"
#include "mission/CampaignLevelController.h"
#include "mission/CampaignPresetController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

namespace {
// One fixed step for all frames, so a delay is a whole number of them: 0.35 s is 21 frames.
constexpr float kStep = 1.0f / 60.0f;
// The spawn points all have y = 0, so a player still at this place was not moved by a preset.
const glm::vec3 kStart{100.0f, 50.0f, 100.0f};  // where the scene leaves the player

class LevelPreset : public testing::Test {
 protected:
  // Game speed and the random seed are shared by the whole run, so both are set here; the seed
  // makes the spawn draws repeatable.
  LevelPreset() {
    GameSpeed::Restore();
    Random::Seed(11);
    world.AddSystem(std::make_unique<PhysicsWorld>());
    selection.selectedLevel = &level;
    player = PlayerStandIn::Build(world);
    player->transform().SetPosition(kStart);
    player->SetActive(true);
  }
  ~LevelPreset() override { GameSpeed::Restore(); }

  // A preset, switched off as the scenes build them, with spawn points along +X at x = 10 * i.
  CampaignLevelController* Preset(ControllerScene value, int spawns, float z = 0.0f) {
    // Placing the player happens when a preset is enabled, so it stays off until its scene, player
    // and spawn points are filled in.
    GameObject* object = world.Create(NameOf(value), nullptr, false);
    auto* preset = object->AddComponent<CampaignLevelController>();
    preset->controllerSet = value;
    preset->fpsPlayer = player;
    // Position and rotation both encode the index: spawn 2 stands at x = 20 with a yaw of 60
    // degrees. A test can thus tell from the player which spawn was drawn.
    for (int i = 0; i < spawns; ++i) {
      GameObject* mark = world.Create("spawn", &object->transform());
      mark->transform().SetPositionAndRotation({10.0f * static_cast<float>(i), 0.0f, z},
                                               Transform::FromEuler({0.0f, 30.0f * static_cast<float>(i), 0.0f}));
      preset->playerSpawnPosition.push_back(mark);
    }
    return preset;
  }

  // The batch lasts to the end of the function, by which time the controller has its selection and
  // its list. Tests read the result right after the call, without a frame in between.
  void Switch(std::vector<CampaignLevelController*> presets) {
    LifecycleBatch batch(world);
    auto* controller = world.Create("presets")->AddComponent<CampaignPresetController>();
    controller->menueStats = &selection;
    for (CampaignLevelController* p : presets) controller->campaignLevelsController.push_back(p);
  }

  void Run(float seconds) {
    // Rounds to the nearest frame. A plain cut could lose one when the quotient falls just short
    // of a whole number.
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) world.Frame(kStep);
  }

  bool PhysicsOn() const {
    const PhysicsBody* body = player->GetComponent<PhysicsBody>();
    return !body->isKinematic() && body->useGravity() && player->GetComponent<CapsuleCollider>()->enabled() &&
           player->GetComponent<SphereCollider>()->enabled();
  }
  // Not the opposite of PhysicsOn: a player with just some of the four parts switched fails both
  // checks.
  bool PhysicsOff() const {
    const PhysicsBody* body = player->GetComponent<PhysicsBody>();
    return body->isKinematic() && !body->useGravity() && !player->GetComponent<CapsuleCollider>()->enabled() &&
           !player->GetComponent<SphereCollider>()->enabled();
  }

  World world;
  LevelDataFile level;
  MenueSelectionStats selection;
  GameObject* player = nullptr;
};

TEST_F(LevelPreset, OnlyThePresetsOfTheLevelAreSwitchedOn) {
  level.controllerScene = ControllerScene::CampaignPort;
  CampaignLevelController* desert = Preset(ControllerScene::CampaignDesert, 2);
  CampaignLevelController* port = Preset(ControllerScene::CampaignPort, 2);
  desert->gameObject().SetActive(true);  // an active preset that does not match is switched off
  Switch({desert, port});
  EXPECT_FALSE(desert->gameObject().activeSelf());
  EXPECT_TRUE(port->gameObject().activeSelf());
}

TEST_F(LevelPreset, WithNoMatchingPresetThePlayerStaysWhereTheSceneLeftItWithPhysicsOff) {
  LogCapture log;
  level.controllerScene = ControllerScene::CampaignSnow;
  CampaignLevelController* desert = Preset(ControllerScene::CampaignDesert, 2);
  CampaignLevelController* city = Preset(ControllerScene::CampaignCity, 1);
  Switch({desert, city});
  // Longer than the 0.35 s delay, so a physics call that was wrongly scheduled would have shown by
  // now.
  Run(1.0f);
  EXPECT_FALSE(desert->gameObject().activeSelf());
  EXPECT_FALSE(city->gameObject().activeSelf());
  EXPECT_EQ(player->transform().position(), kStart);
  EXPECT_TRUE(PhysicsOff());
  EXPECT_TRUE(log.Contains("No preset of this scene answers to CampaignSnow"));
}

// The presets are enabled in list order, so the second one's z = 50 stands. No frame has run yet,
// which is why both delayed calls are still pending.
TEST_F(LevelPreset, TwoMatchingPresetsBothPlaceThePlayerAndTheLastPlacementStands) {
  LogCapture log;
  level.controllerScene = ControllerScene::CampaignTown;
  CampaignLevelController* first = Preset(ControllerScene::CampaignTown, 1, 0.0f);
  CampaignLevelController* second = Preset(ControllerScene::CampaignTown, 1, 50.0f);
  Switch({first, second});
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_TRUE(second->gameObject().activeSelf());
  EXPECT_EQ(log.Count("Preset CampaignTown enabled"), 2);
  EXPECT_EQ(log.Count("Player placed at spawn 0 of CampaignTown"), 2);
  EXPECT_EQ(player->transform().position(), glm::vec3(0.0f, 0.0f, 50.0f));
  EXPECT_TRUE(first->IsInvoking("EnableRigidbody"));
  EXPECT_TRUE(second->IsInvoking("EnableRigidbody"));
}

TEST_F(LevelPreset, ASingleSpawnPointIsAlwaysTheOneUsed) {
  level.controllerScene = ControllerScene::CampaignCity;
  CampaignLevelController* preset = Preset(ControllerScene::CampaignCity, 1, 7.0f);
  Switch({preset});
  for (int i = 0; i < 20; ++i) {
    // Moving the player away makes each pass prove a new placement; otherwise the position from
    // the pass before would satisfy the check.
    player->transform().SetPosition(kStart);
    preset->gameObject().SetActive(false);
    preset->gameObject().SetActive(true);
    ASSERT_EQ(player->transform().position(), glm::vec3(0.0f, 0.0f, 7.0f));
  }
}

TEST_F(LevelPreset, EachEnableDrawsASpawnPointAnewAndTakesItsRotation) {
  level.controllerScene = ControllerScene::CampaignCity;
  CampaignLevelController* preset = Preset(ControllerScene::CampaignCity, 4);
  Switch({preset});
  std::set<int> used;
  for (int i = 0; i < 40; ++i) {
    // Enabling acts on the change from off to on, so the preset has to be switched off first to
    // draw again.
    preset->gameObject().SetActive(false);
    preset->gameObject().SetActive(true);
    const glm::vec3 at = player->transform().position();
    const int index = static_cast<int>(at.x / 10.0f + 0.5f);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 4);
    const glm::quat expected = preset->playerSpawnPosition[static_cast<size_t>(index)]->transform().rotation();
    // The absolute value is needed because q and -q are the same rotation. Neighbouring spawns are
    // 30 degrees apart, which gives cos 15 = 0.966, so the bound tells them apart.
    ASSERT_GT(std::abs(glm::dot(player->transform().rotation(), expected)), 0.9999f);
    used.insert(index);
  }
  // With even draws the chance of missing one of four spawns in 40 tries is about 4 * 0.75^40, or
  // 0.00004, and the fixed seed keeps the outcome the same.
  EXPECT_EQ(used.size(), 4u);
}

TEST_F(LevelPreset, PhysicsComesOnAfterThirtyFiveHundredthsOfGameTime) {
  LogCapture log;
  level.controllerScene = ControllerScene::CampaignDesert;
  Switch({Preset(ControllerScene::CampaignDesert, 1)});
  // 18 frames, short of the 21 the delay needs; the 6 that follow bring it to 24.
  Run(0.30f);
  EXPECT_TRUE(PhysicsOff());
  Run(0.10f);
  EXPECT_TRUE(PhysicsOn());
  EXPECT_EQ(log.Count("Player physics on"), 1);
}

TEST_F(LevelPreset, PhysicsWaitsWhileTimeStandsStill) {
  level.controllerScene = ControllerScene::CampaignDesert;
  Switch({Preset(ControllerScene::CampaignDesert, 1)});
  GameSpeed::SlowTo(0.0f);
  // These 180 frames add no game time. After the restore the delay still has its full 0.35 s to
  // go, so 0.30 s is too short and 0.40 s is enough.
  Run(3.0f);
  EXPECT_TRUE(PhysicsOff());
  GameSpeed::Restore();
  Run(0.30f);
  EXPECT_TRUE(PhysicsOff());
  Run(0.10f);
  EXPECT_TRUE(PhysicsOn());
}

// Without a placement the delayed physics call isn't scheduled either, so physics is still off
// after a full second.
TEST_F(LevelPreset, APresetWithoutSpawnPointsLeavesThePlayerAndSaysSo) {
  LogCapture log;
  level.controllerScene = ControllerScene::CampaignIsland;
  Switch({Preset(ControllerScene::CampaignIsland, 0)});
  Run(1.0f);
  EXPECT_EQ(player->transform().position(), kStart);
  EXPECT_TRUE(PhysicsOff());
  EXPECT_TRUE(log.Contains("Preset CampaignIsland has no spawn point"));
}

TEST_F(LevelPreset, APlayerDestroyedBeforeThePhysicsCallIsSkipped) {
  level.controllerScene = ControllerScene::CampaignDesert;
  Switch({Preset(ControllerScene::CampaignDesert, 1)});
  // The physics call is already pending and the preset still refers to this player, so the call
  // has to notice that he is gone. The log is opened afterwards and holds just what the run itself
  // writes.
  world.Destroy(player);
  LogCapture log;
  Run(0.5f);
  EXPECT_FALSE(log.Contains("Player physics on"));
  EXPECT_FALSE(log.HasErrors());
}
}  // namespace
