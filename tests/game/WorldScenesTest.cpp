// The thirteen environment scenes and the mode scenes built from the shipped data: each builds
// cleanly, looks like its own place, and its presets put the player on open ground in sight of
// where the enemies come from.
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "content/EnvironmentCatalog.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"

namespace {
// Loads the shipped environments and campaign levels into a headless game world and checks them by
// looking up objects and casting physics rays. One parameterised fixture starts a level per
// environment and inspects its log, props and weather. A plain fixture compares prop counts,
// colours and mode scenes across the whole catalog. A third loads the layout under a preset and
// casts rays from its spawn points. Tests that load a scene must call Register first, either
// directly or through LoadPreset.
class EnvironmentScene : public GameWorld, public testing::WithParamInterface<EnvironmenName> {
 protected:
  // The first campaign level played in this environment, as the menu would pick it.
  void StartFirstLevelOf(EnvironmenName name) {
    // The first match in catalog order wins and returns, so the failure below is reached only when
    // no level fits. FAIL leaves just this helper: the calling test carries on with no level
    // started.
    for (const LevelDataFile* level : progress->levels())
      if (level->environment == name && level->modeType != ModesTypes::Multiplayer) return StartLevel(level->id);
    FAIL() << "no level is played in " << NameOf(name);
  }
};

TEST_P(EnvironmentScene, BuildsWithoutErrorsAndAddsItsModeScene) {
  Register();
  // Capturing starts before the level does, so messages logged during loading are included. Both
  // the error check and the search for the physics message read this capture.
  LogCapture log;
  StartFirstLevelOf(GetParam());
  Run(0.5f);
  for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
  // The environment is expected at index 0 with its mode scene added after it. This is an ASSERT
  // because the next check indexes into the scene list.
  ASSERT_EQ(world.sceneCount(), 2);
  EXPECT_EQ(world.GetSceneAt(0).name(), NameOf(GetParam()));
  EXPECT_NE(world.FindByType<Atmosphere>(), nullptr);
  EXPECT_NE(world.FindByType<HeightFieldCollider>(), nullptr);
  ASSERT_NE(world.Find("Props"), nullptr);
  EXPECT_GE(world.Find("Props")->transform().childCount(), 10) << "a place worth fighting over";
  EXPECT_TRUE(log.Contains("Player physics on"));
}

TEST_P(EnvironmentScene, HasTheWeatherOfItsName) {
  Register();
  StartFirstLevelOf(GetParam());
  const std::string name = NameOf(GetParam());
  // Rain is decided by a case-sensitive search of the name and snow by the enum value. Both are
  // compared as equalities, so a dry place that has a Rain object fails just as a rainy one
  // without it does.
  const bool rainy = name.find("Rainy") != std::string::npos;
  EXPECT_EQ(world.Find("Rain") != nullptr, rainy);
  EXPECT_EQ(world.Find("Snowfall") != nullptr, GetParam() == EnvironmenName::Snow);
  int lamps = 0;
  // The comparison adds 1 for a point light and 0 for any other type, so a sun does not count as a
  // lamp.
  for (const Light* light : world.FindAllByType<Light>()) lamps += light->type == LightType::Point;
  if (GetParam() == EnvironmenName::PortNight)
    EXPECT_GE(lamps, 8);
  else
    EXPECT_EQ(lamps, 0);
}

INSTANTIATE_TEST_SUITE_P(All, EnvironmentScene,
                         testing::ValuesIn([] {
                           // The list comes from the enum's own table through a lambda called on
                           // the spot, so a value added to that table is tested without a change
                           // here.
                           std::vector<EnvironmenName> all;
                           for (const auto& [value, name] : EnumTable<EnvironmenName>::values) all.push_back(value);
                           return all;
                         }()),
                         [](const auto& info) { return NameOf(info.param); });

class WorldScenes : public GameWorld {};

TEST_F(WorldScenes, ThePlacesTheirNamesPromiseStandInThem) {
  struct Expect {
    EnvironmenName environment;
    const char* prop;
    int atLeast;
  };
  const Expect cases[] = {
      {EnvironmenName::Desert, "Wall", 6},      {EnvironmenName::Industry, "Container", 8},
      {EnvironmenName::Industry, "Column", 3},  {EnvironmenName::ParkingLot, "Car", 20},
      {EnvironmenName::Village, "House", 5},    {EnvironmenName::Town, "House", 15},
      {EnvironmenName::Port, "Crane", 3},       {EnvironmenName::Port, "ShipHull", 2},
      {EnvironmenName::PortNight, "Crane", 3},  {EnvironmenName::Island, "Palm", 10},
      {EnvironmenName::Snow, "Tree", 30},       {EnvironmenName::City, "Building", 15},
  };
  Register();
  for (const Expect& e : cases) {
    world.LoadScene(NameOf(e.environment));
    int count = 0;
    // Only direct children of Props with exactly this name are counted; a prop nested deeper or
    // named with a suffix would be missed.
    for (const Transform* t : world.Find("Props")->transform().children()) count += t->gameObject().name == e.prop;
    EXPECT_GE(count, e.atLeast) << NameOf(e.environment) << " " << e.prop;
  }
}

TEST_F(WorldScenes, EveryEnvironmentLooksUnlikeEveryOther) {
  const EnvironmentCatalog catalog(files);
  const auto& all = catalog.environments();
  // Starting b at a + 1 compares each pair once and never a place with itself: four places would
  // give six pairs.
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = a + 1; b < all.size(); ++b) {
      // Sky, ground and fog together: two places may share one of them, never the whole mood.
      const float apart = glm::distance(all[a].skyTop, all[b].skyTop) + glm::distance(all[a].groundLow, all[b].groundLow) +
                          glm::distance(all[a].fogColor, all[b].fogColor);
      // The three distances add up. Two places that differ by 0.1 in one channel of the sky alone
      // score 0.1 and fail; with another 0.1 in the fog they score 0.2 and pass.
      EXPECT_GT(apart, 0.15f) << NameOf(all[a].name) << " and " << NameOf(all[b].name);
    }
}

// Each preset on the layout it stands on: spawn points on open ground, each with a clear line
// to some of the places the enemies appear, which themselves are not inside anything.
class PresetGround : public GameWorld, public testing::WithParamInterface<ControllerScene> {
 protected:
  // Loads an environment that dresses the preset's layout: any of them has the same ground and props.
  const PresetLayout* LoadPreset() {
    const PresetLayout* preset = catalog.FindPreset(GetParam());
    if (!preset) return nullptr;
    Register();
    for (const EnvironmentLook& look : catalog.environments())
      if (look.layout == preset->layout) {
        world.LoadScene(NameOf(look.name));
        break;
      }
    // When no environment uses the layout, nothing was loaded and the count is not 1, so the
    // caller gets null, as it does for an unknown preset.
    return world.sceneCount() == 1 ? preset : nullptr;
  }

  const EnvironmentCatalog catalog{files};
};

TEST_P(PresetGround, SpawnPointsStandOnOpenGroundInSightOfTheEnemies) {
  const PresetLayout* preset = LoadPreset();
  ASSERT_NE(preset, nullptr);
  PhysicsWorld* physics = world.system<PhysicsWorld>();
  const WorldLayout* layout = catalog.FindLayout(preset->layout);
  // Drops a ray from a height of 60 and accepts the point only if the terrain is what it meets. A
  // prop over the point is struck first and gives false, and so does a miss. The vec2's y is the
  // world's z.
  const auto standsOnTerrain = [&](glm::vec2 at) {
    const auto hit = physics->RayCast({at.x, 60.0f, at.y}, {0, -1, 0});
    return hit && dynamic_cast<HeightFieldCollider*>(hit->collider) != nullptr;
  };
  for (const glm::vec2 enemy : preset->enemySpawns)
    EXPECT_TRUE(standsOnTerrain(enemy)) << "enemy spawn " << enemy.x << ", " << enemy.y << " is inside a prop";
  for (const PresetLayout::Spawn& spawn : preset->playerSpawns) {
    const glm::vec2 at = spawn.position;
    EXPECT_TRUE(standsOnTerrain(at)) << "player spawn " << at.x << ", " << at.y << " is inside a prop";
    // Measured from the world's origin, with the edge included: a spawn at (60, 80) is exactly 100
    // away and passes.
    EXPECT_LE(glm::length(at), 100.0f) << "inside the playable area";
    const glm::vec3 eye{at.x, layout->GroundAt(at.x, at.y) + 1.7f, at.y};
    int inSight = 0;
    for (const glm::vec2 enemy : preset->enemySpawns) {
      const glm::vec3 head{enemy.x, layout->GroundAt(enemy.x, enemy.y) + 1.6f, enemy.y};
      const float distance = glm::distance(eye, head);
      // Dividing by the distance gives a unit direction, and the same distance ends the ray at the
      // enemy's head, so nothing behind the enemy counts. Any hit blocks the view, a rise in the
      // terrain as much as a prop.
      const auto hit = physics->RayCast(eye, (head - eye) / distance, distance);
      inSight += !hit;
    }
    EXPECT_GE(inSight, 2) << "player spawn " << at.x << ", " << at.y << " sees too few enemy spawns";
  }
}

// A fan of rays across the view from each spawn at a crouching chest: some prop to crouch behind
// stands within 15 m of every spawn of every preset.
TEST_P(PresetGround, EverySpawnSeesCoverWithinFifteenMetres) {
  const PresetLayout* preset = LoadPreset();
  ASSERT_NE(preset, nullptr);
  const WorldLayout* layout = catalog.FindLayout(preset->layout);
  PhysicsWorld& physics = *world.system<PhysicsWorld>();
  for (const PresetLayout::Spawn& spawn : preset->playerSpawns) {
    const glm::vec3 chest{spawn.position.x, layout->GroundAt(spawn.position.x, spawn.position.y) + 0.8f, spawn.position.y};
    const float yaw = preset->YawOf(spawn);
    bool cover = false;
    // Level and a little down, as a crouching player looks over the ground in front.
    for (float turn = -60.0f; turn <= 60.0f && !cover; turn += 3.0f)
      for (const float dip : {0.0f, 4.0f, 8.0f}) {
        const float a = glm::radians(yaw + turn), d = glm::radians(dip);
        // At yaw 0 with no dip this is (0, 0, -1), so the view looks along negative z, and a
        // growing angle turns it towards negative x.
        const glm::vec3 ahead{-std::sin(a) * std::cos(d), -std::sin(d), -std::cos(a) * std::cos(d)};
        // On flat ground a ray from 0.8 m up dipping 8 degrees meets the terrain after about 5.7
        // m, and one dipping 4 degrees after about 11.4 m. Farther props are therefore left to the
        // flatter rays.
        const auto hit = physics.RayCast(chest, ahead, 15.0f);
        // Terrain does not count as cover. Once true, the flag stays true through the remaining
        // dips, and the outer loop then stops.
        cover = cover || (hit && !dynamic_cast<HeightFieldCollider*>(hit->collider));
      }
    EXPECT_TRUE(cover) << "spawn " << spawn.position.x << ", " << spawn.position.y;
  }
}

// These presets are listed by hand, unlike the environments above, so a new one is not checked
// until it is added here.
INSTANTIATE_TEST_SUITE_P(All, PresetGround,
                         testing::Values(ControllerScene::CampaignDesert, ControllerScene::CampaignIndustry,
                                         ControllerScene::CampaignSnow, ControllerScene::CampaignOldArea,
                                         ControllerScene::CampaignParkingLot, ControllerScene::CampaignCity,
                                         ControllerScene::CampaignIsland, ControllerScene::CampaignVillage,
                                         ControllerScene::CampaignTown, ControllerScene::CampaignPort,
                                         ControllerScene::CampaignPortNight, ControllerScene::SniperIndustry),
                         [](const auto& info) { return NameOf(info.param); });

TEST_F(WorldScenes, EachModeSceneHoldsAPresetForEveryLevelPlayedInIt) {
  Register();
  for (const LevelDataFile* level : progress->levels()) {
    if (level->modeType == ModesTypes::Multiplayer) continue;
    StartLevel(level->id);
    world.Frame(kStep);
    ASSERT_EQ(world.sceneCount(), 2) << level->id;
    // The preset's object is looked up by the name of the level's controllerScene value, so the
    // two must match exactly.
    const GameObject* preset = world.Find(NameOf(level->controllerScene));
    ASSERT_NE(preset, nullptr) << level->id;
    EXPECT_NE(preset->transform().Find("EnemyArea"), nullptr) << level->id;
    EXPECT_GE(preset->transform().Find("EnemyArea")->childCount(), 3) << level->id;
  }
}
}  // namespace
