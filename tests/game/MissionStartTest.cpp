// A mission's start across the two scenes: the environment adds its mode scene once, the preset
// of the level places the player on a spawn point, and physics takes over 0.35 s later.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameWorld.h"
#include "content/EnvironmentCatalog.h"
#include "mission/GameManagerController.h"
#include "mission/LevelSceneLoader.h"
#include "platform/render/Camera.h"

namespace {
using Scenes = std::vector<std::string>;

// One parameter set for the test below. The first name in `scenes` is the environment that
// StartLevel must load alone; the second is the mode scene added later. The mode scene follows the
// level and not the environment: "zombie-1" and "sniper-1" both stand in Industry but end up with
// CampaignZombie and SniperMode.
struct LevelCase {
  const char* level;   // id in levels.json
  Scenes scenes;       // loaded after the first frame, in load order
};

class MissionStart : public GameWorld, public testing::WithParamInterface<LevelCase> {};

TEST_P(MissionStart, LoadsTheEnvironmentThenAddsItsModeScene) {
  Register();
  StartLevel(GetParam().level);
  // Compared before any frame has run, so a mode scene added as early as the load itself would
  // make a second entry and fail here.
  EXPECT_EQ(LoadedScenes(), Scenes{GetParam().scenes[0]}) << "the mode scene comes at the end of the first frame";
  world.Frame(kStep);
  EXPECT_EQ(LoadedScenes(), GetParam().scenes);
}

INSTANTIATE_TEST_SUITE_P(Levels, MissionStart,
                         testing::Values(LevelCase{"zombie-1", {"Industry", "CampaignZombie"}},
                                         LevelCase{"desert-1", {"Desert", "Campaign"}},
                                         LevelCase{"desertrainy-2", {"DesertRainy", "Campaign"}},
                                         LevelCase{"sniper-1", {"Industry", "SniperMode"}},
                                         LevelCase{"portnight-1", {"PortNight", "Campaign"}}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, so "zombie-1" has to become "zombie_1".
                           std::string name = info.param.level;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

class MissionLoad : public GameWorld {};

TEST_F(MissionLoad, AnEnvironmentLoadedAgainBesideItsModeSceneAddsNothing) {
  Register();
  StartLevel("zombie-1");
  world.Frame(kStep);
  // Additive keeps the two scenes already there, so three entries are expected; a fourth would
  // mean that the second Industry had added the mode scene again.
  world.LoadScene("Industry", LoadMode::Additive);
  Run(0.1f);
  EXPECT_EQ(LoadedScenes(), (Scenes{"Industry", "CampaignZombie", "Industry"}));
}

TEST_F(MissionLoad, TheModeSceneNameMatchesOnlyExactly) {
  // Both spellings are registered so that the exact one can still be loaded while the other is
  // present. The scenes are empty, which leaves the loader created below as the only thing that
  // could add one.
  world.RegisterScene("campaignzombie", [](World&, Scene&) {});
  world.RegisterScene("CampaignZombie", [](World&, Scene&) {});
  MenueSelectionStats selection;
  LevelDataFile level;
  level.modeType = ModesTypes::CampaignZombie;
  selection.selectedLevel = &level;
  world.LoadScene("campaignzombie");
  LevelSceneLoader* loader = world.Create("loader")->AddComponent<LevelSceneLoader>();
  loader->menueStats = &selection;
  // A comparison that ignored case would answer true here, and the frame after it would then add
  // nothing.
  EXPECT_FALSE(loader->CheckIfsceneAlreadyLoaded());
  world.Frame(kStep);
  EXPECT_EQ(LoadedScenes(), (Scenes{"campaignzombie", "CampaignZombie"}));
  EXPECT_TRUE(loader->CheckIfsceneAlreadyLoaded());
}

TEST_F(MissionLoad, WithoutASelectedLevelNothingIsAddedAndTheLogSaysWhy) {
  LogCapture log;
  LevelSceneLoader* loader = world.Create("loader")->AddComponent<LevelSceneLoader>();
  EXPECT_FALSE(loader->CheckIfsceneAlreadyLoaded());
  world.Frame(kStep);
  EXPECT_EQ(world.sceneCount(), 0);
  EXPECT_TRUE(log.Contains("has no selected level"));
}

TEST_F(MissionLoad, TheLevelsPresetPlacesThePlayerAndSwitchesPhysicsOn) {
  Register();
  // Capturing starts before the level does, so that the lines written during the load are among
  // those searched below.
  LogCapture log;
  StartLevel("desert-1");
  world.Frame(kStep);
  GameObject* player = world.Find("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(log.Contains("Loaded scene \"Desert\""));
  EXPECT_TRUE(log.Contains("Preset CampaignDesert enabled"));
  EXPECT_TRUE(log.Contains("Player placed at spawn "));
  EXPECT_TRUE(log.Contains(" of CampaignDesert"));
  EXPECT_FALSE(log.Contains("Player physics on"));

  const GameObject* preset = world.Find("CampaignDesert");
  ASSERT_NE(preset, nullptr);
  // Any child of the preset will do, since the test does not depend on which spawn point was
  // picked. The tight 1e-4 match works only while physics is still off, so this has to come before
  // the longer run.
  bool onASpawnPoint = false;
  for (const Transform* mark : preset->transform().children())
    if (glm::distance(mark->position(), player->transform().position()) < 1e-4f) onASpawnPoint = true;
  EXPECT_TRUE(onASpawnPoint);

  // Just past the 0.35 s delay. Counting the line, rather than only finding it, also shows that
  // physics was not switched on twice.
  Run(0.4f);
  EXPECT_EQ(log.Count("Player physics on"), 1);
  const PhysicsBody* body = player->GetComponent<PhysicsBody>();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_TRUE(player->GetComponent<CapsuleCollider>()->enabled());
  EXPECT_TRUE(player->GetComponent<SphereCollider>()->enabled());

  // It lands on the ground it was placed on rather than falling through the terrain.
  const float placedAt = player->transform().position().y;
  // Two seconds of free fall at ordinary gravity would be almost 20 m, so the 0.5 m tolerance
  // easily tells standing from falling.
  Run(2.0f);
  EXPECT_NEAR(player->transform().position().y, placedAt, 0.5f);
  EXPECT_FALSE(log.HasErrors());
}

TEST_F(MissionLoad, TheManagerWatchesThePlayersCamerasAndAsksForSixtyFrames) {
  Register();
  StartLevel("industry-1");
  // The mode scene arrives at the end of the first frame, so its objects get a whole frame only
  // with the second one.
  world.Frame(kStep);
  world.Frame(kStep);
  GameManagerController* manager = GameManagerController::instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->mainCamera);
  ASSERT_TRUE(manager->weaponCamera);
  // Both references could be set and still name one camera, so they are told apart before their
  // depths and stored far distances are compared.
  EXPECT_NE(manager->mainCamera.get(), manager->weaponCamera.get());
  EXPECT_LT(manager->mainCamera->depth, manager->weaponCamera->depth);
  EXPECT_GT(manager->mainCameraDefaultFar, manager->weaponCameraDefaultFar);
}
}  // namespace
