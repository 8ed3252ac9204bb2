// The player's placement in a team match, and the matchmaking screen before it.
#include <gtest/gtest.h>

#include <set>

#include "game/BehavioursWorld.h"
#include "platform/kit/LookController.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "teammatch/MultiplayerMatchMaking.h"
#include "teammatch/PlayerPositinUpdater.h"

namespace {

// Two fixtures cover the steps into a team match on bare objects instead of the real scenes. The
// first wires a player, its look controller and the updater that moves it to a spawn point. The
// second wires a matchmaking screen with ten empty slots and a counter in place of the city scene.
// Each test finishes the wiring, then runs time or calls the updater and reads the result from the
// objects.
class TeamMatchPlacement : public BehavioursWorld {
 protected:
  TeamMatchPlacement() {
    player = Object("Player", {0, 3, 0});
    look = player->AddComponent<LookController>();
    updater = Object("Updater")->AddComponent<PlayerPositinUpdater>();
    updater->fpsPlayer = player;
    updater->playeRotationControl = look;
    updater->updateDelay = 0.5f;
  }
  GameObject* Spawn(const glm::vec3& at, float yaw) {
    GameObject* spawn = Object("Spawn", at);
    spawn->transform().SetRotation(Transform::FromEuler({0, yaw, 0}));
    updater->randomSpawnPoints.emplace_back(spawn);
    return spawn;
  }
  float PlayerYaw() const { return Transform::ToEuler(player->transform().rotation()).y; }

  GameObject* player = nullptr;
  LookController* look = nullptr;
  PlayerPositinUpdater* updater = nullptr;
};

TEST_F(TeamMatchPlacement, PlacesThePlayerAfterTheDelayFacingTheSpawnPoint) {
  Spawn({10, 1, -20}, 90.0f);
  // The delay is set to 0.5 s: at 0.4 s the player must still be at its start, and by 0.6 s it
  // must have moved.
  Run(0.4);
  EXPECT_FLOAT_EQ(player->transform().position().x, 0.0f);
  Run(0.2);
  EXPECT_EQ(player->transform().position(), glm::vec3(10, 1, -20));
  EXPECT_NEAR(PlayerYaw(), 90.0f, 0.01f);
}

TEST_F(TeamMatchPlacement, WithoutTheWholePositionKeepsTheHeightAndTakesTheTargetsGround) {
  Spawn({10, 1, -20}, 270.0f);
  updater->useYTransform = false;
  // The expected (-5, 3, 7) takes x and z from this target and y from the player's starting height
  // of 3; nothing of the spawn point's position is used.
  updater->targetTransform = Object("Target", {-5, 9, 7});
  player->transform().SetRotation(Transform::FromEuler({0, 45, 0}));
  // The player starts turned, with a look angle already built up, so the final yaw of 270 is right
  // only if neither is left added to it.
  look->horizontalAngle = -45.0f;
  // Set before the first frame, so that the explicit call below is what moves the player.
  updater->updateOnStart = false;
  Frame();
  updater->UpdatePosition();
  Frame();
  EXPECT_EQ(player->transform().position(), glm::vec3(-5, 3, 7));
  EXPECT_NEAR(PlayerYaw(), 270.0f, 0.01f) << "the rotation still comes from the spawn point";
}

// The screen is created inactive so that its lists and references are in place before a test
// switches it on. The images start inactive too, which lets Shown count the filled slots.
class MatchMaking : public BehavioursWorld {
 protected:
  MatchMaking() {
    // A fixed seed makes the random waits and draws repeat from run to run.
    Random::Seed(5);
    level.environment = EnvironmenName::City;
    level.modeType = ModesTypes::Multiplayer;
    other.environment = EnvironmenName::Desert;
    // Another level is chosen beforehand, so the final check proves that the matchmaking replaced
    // the choice.
    stats.selectedLevel = &other;
    world.RegisterScene("City", [this](World&, Scene&) { loads++; });
    GameObject* object = world.Create("MatchMaking", nullptr, false);
    screen = object->AddComponent<MultiplayerMatchMaking>();
    screen->menuStats = &stats;
    screen->multiplyerlevelFile = &level;
    screen->loadingScreen = world.Create("Loading", nullptr, false);
    // Ten names for two teams of five: a name used twice would leave one over in the pool.
    screen->randNames = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    for (int i = 0; i < MultiplayerMatchMaking::kSlots; ++i) {
      screen->teamAImages.emplace_back(world.Create("A" + std::to_string(i), nullptr, false)->AddComponent<UiImage>());
      screen->teamANames.emplace_back(Object("AName")->AddComponent<UiText>());
      screen->teamBImages.emplace_back(world.Create("B" + std::to_string(i), nullptr, false)->AddComponent<UiImage>());
      screen->teamBNames.emplace_back(Object("BName")->AddComponent<UiText>());
    }
  }
  int Shown(const std::vector<Ref<UiImage>>& images) const {
    int shown = 0;
    for (const Ref<UiImage>& image : images) shown += image->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }

  LevelDataFile level, other;
  MenueSelectionStats stats;
  MultiplayerMatchMaking* screen = nullptr;
  int loads = 0;
};

TEST_F(MatchMaking, FillsBothTeamsWithTenDistinctNamesThenLoadsTheMatchOnce) {
  LogCapture log;
  screen->gameObject().SetActive(true);
  Run(9.0);
  // Team B waits at most 2 s a slot, Team A at least 2 s.
  EXPECT_EQ(Shown(screen->teamBImages), 5);
  // Five slots at 2 s or more need at least 10 s, so Team A cannot be full after 9 s.
  EXPECT_LT(Shown(screen->teamAImages), 5);
  double waited = 9.0;
  // The 30 s cap ends the loop if the match never starts, and the upper bound below then fails.
  while (!screen->startedMatch && waited < 30.0) {
    Frame();
    waited += 1.0 / 60.0;
  }
  EXPECT_GE(waited, 10.0);
  EXPECT_LE(waited, 25.1);
  std::set<std::string> names;
  for (const auto& list : {screen->teamANames, screen->teamBNames})
    for (const Ref<UiText>& text : list) names.insert(text->text);
  EXPECT_EQ(names.size(), 10u);
  EXPECT_TRUE(screen->availableNames.empty());
  // The load follows the last slot by 2 s: nothing at 1.9 s, one load by 2.1 s, and the ten
  // seconds after that would reveal a second.
  Run(1.9);
  EXPECT_EQ(loads, 0);
  Run(0.2);
  Run(10.0);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(log.Count("Done EveryThing"), 1);
  EXPECT_EQ(stats.selectedLevel, &level);
}

}  // namespace
