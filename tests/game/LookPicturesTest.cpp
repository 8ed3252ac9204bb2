// The game's look as a new player meets it, in a real window at 1280x720: a fight in each
// kind of mission, a close look at the enemies, the player's hands with every weapon (from
// the hip and aimed). The pictures are what docs/look.md shows; each test also checks the
// part of the look it stands for. Skipped without a display; SCOPELINE_SHOT_DIR names where
// the pictures go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameScenes.h"
#include "content/MatchmakingPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameSpeed.h"
#include "platform/kit/Kit.h"
#include "platform/device/Device.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/Sight.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "progress/SavedKeys.h"
#include "support/Pictures.h"
#include "types/WeaponName.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class LookPictures : public MissionPictureWorld {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to see the game's look";
  }
  void Start(const char* level, WeaponName weapon) {
    OpenGame({});
    if (HasFatalFailure()) return;
    const LevelDataFile* chosen = std::string(level) == "teammatch" ? FindTeamMatchLevel(*catalog) : catalog->FindLevel(level);
    ASSERT_NE(chosen, nullptr);
    StartLevel(chosen->id, weapon);
    autoplay = world->Create("AutoPlayer")->AddComponent<AutoPlayer>();
    world->KeepAcrossLoads(&autoplay->gameObject());
  }
  void Shot(const std::string& file) { MissionPictureWorld::Shot(file.c_str()); }
  Camera* View() const {
    GameObject* player = world->FindWithTag("Player");
    return player ? player->GetComponentInChildren<Camera>() : nullptr;
  }
  // The nearest live figure on screen within `reach` metres of the player's eye, nothing in front of it, if any.
  NpcBrain* FigureInView(float reach) const {
    const Camera* view = View();
    if (!view) return nullptr;
    NpcBrain* nearest = nullptr;
    float best = reach;
    for (NpcBrain* npc : world->FindAllByType<NpcBrain>()) {
      if (npc->dead() || !npc->gameObject().activeInHierarchy()) continue;
      const glm::vec3 p = view->WorldToScreenPoint(npc->transform().position() + glm::vec3(0, 1, 0), {kWidth, kHeight});
      if (p.z < 2.0f || p.z > best || p.x < 80 || p.x > kWidth - 80 || p.y < 80 || p.y > kHeight - 80) continue;
      if (!Sight::InLine(*world->system<PhysicsWorld>(), *view, npc->transform().position() + glm::vec3(0, 1, 0), npc->gameObject(),
                         world->FindWithTag("Player")))
        continue;  // behind a dune or a wall: not in the picture
      best = p.z;
      nearest = npc;
    }
    return nearest;
  }
  // A camera over everything, a few metres in front of `npc`, looking at its chest.
  void CloseUpOf(const NpcBrain& npc, const std::string& file) {
    GameObject* eye = world->Create("CloseUp");
    const Transform& body = npc.transform();
    eye->transform().SetPosition(body.position() + body.forward() * 3.4f + body.right() * 1.2f + glm::vec3(0, 1.4f, 0));
    eye->transform().LookAt(body.position() + glm::vec3(0, 1.0f, 0));
    Camera* camera = eye->AddComponent<Camera>();
    camera->depth = 50.0f;
    camera->fieldOfView = 45.0f;
    Shot(file);
    world->Destroy(eye);
  }

  AutoPlayer* autoplay = nullptr;
};

struct FightCase {
  const char* level;
  WeaponName weapon;
  float reach;  // metres within which a figure counts as in the fight
};

class FightPictures : public LookPictures, public testing::WithParamInterface<FightCase> {};

TEST_P(FightPictures, AFigureInViewAndCloseUp) {
  const FightCase& c = GetParam();
  Start(c.level, c.weapon);
  // Holding fire a while lets the enemies come into the open before they are thinned out.
  autoplay->holdFireUntil = 40.0f;
  NpcBrain* seen = nullptr;
  for (int frame = 0; frame < 120 * 60 && !seen; ++frame) {
    world->Frame(kFrame);
    if (frame > 120 && frame % 15 == 0) seen = FigureInView(c.reach);
  }
  ASSERT_NE(seen, nullptr) << "no figure came into view";
  const std::string name = std::string("look_fight_") + c.level;
  Shot(name + ".png");
  EXPECT_GE(renderer->stats().figures, 1) << "the figures in the fight are drawn skinned";
  CloseUpOf(*seen, name + "_closeup.png");
  EXPECT_GE(renderer->stats().figures, 1);
}

INSTANTIATE_TEST_SUITE_P(Missions, FightPictures,
                         testing::Values(FightCase{"desert-1", WeaponName::KochMS590, 120.0f},
                                         FightCase{"city-1", WeaponName::Carbine, 120.0f},
                                         FightCase{"zombie-1", WeaponName::Carbine, 60.0f},
                                         FightCase{"teammatch", WeaponName::Carbine, 80.0f}),
                         [](const testing::TestParamInfo<FightCase>& info) {
                           std::string n = info.param.level;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

// In the desert's fight a figure's shadow lies on the sand beside it from the default quality
// up; a level without shadows leaves the sand there as bright as the sun makes it.
TEST_F(LookPictures, AFiguresShadowLiesOnTheSand) {
  Start("desert-1", WeaponName::KochMS590);
  autoplay->holdFireUntil = 40.0f;
  NpcBrain* seen = nullptr;
  for (int frame = 0; frame < 60 * 60 && !seen; ++frame) {
    world->Frame(kFrame);
    if (frame > 120 && frame % 15 == 0) seen = FigureInView(28.0f);  // inside the sun's map, near the player
  }
  ASSERT_NE(seen, nullptr) << "no figure came near";
  const Light* sun = nullptr;
  for (const Light* light : world->FindAllByType<Light>())
    if (light->type == LightType::Directional && (!sun || light->intensity > sun->intensity)) sun = light;
  ASSERT_NE(sun, nullptr);
  const glm::vec3 along = sun->transform().forward();
  ASSERT_LT(along.y, -0.1f);
  // A camera above the figure looking down on where the sun throws the shadow of its chest.
  const glm::vec3 feet = seen->transform().position();
  const glm::vec3 shadow = feet + glm::vec3(along.x, 0, along.z) * (1.1f / -along.y);
  GameObject* eye = world->Create("Above");
  eye->transform().SetPosition(feet + glm::vec3(along.z, 0, -along.x) * 3.0f + glm::vec3(0, 6.0f, 0));
  eye->transform().LookAt(shadow);
  Camera* camera = eye->AddComponent<Camera>();
  camera->depth = 50.0f;
  camera->fieldOfView = 45.0f;
  GameSpeed::SlowTo(0.0f);  // the figure holds still between the two pictures
  const auto sandAt = [&](int level) {
    world->system<Device>()->SetQualityLevel(level);
    Shot("look_shadow_level" + std::to_string(level) + ".png");
    const glm::vec3 p = camera->WorldToScreenPoint(shadow, {kWidth, kHeight});
    int sum = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const glm::u8vec4 c = renderer->lastCapture().Pixel(int(p.x) + dx, int(p.y) + dy);
        sum += c.r + c.g + c.b;
      }
    return sum;
  };
  const int unshaded = sandAt(2);
  EXPECT_EQ(renderer->stats().shadowCasters, 0);
  const int shaded = sandAt(3);
  EXPECT_GE(renderer->stats().shadowCasters, 1);
  EXPECT_LT(shaded, unshaded * 0.85) << "the figure's shadow darkens the sand";
}

// The desert at every quality level, the world held still: each level up draws the world's
// picture at more pixels, the window is always filled (sky above, sand below), and the
// interface is drawn at the window's own size on top, so its opaque pixels are the same at
// every level while the world under it changes.
TEST_F(LookPictures, EveryQualityLevelDrawsTheSameDesertWithASharpInterface) {
  Start("desert-1", WeaponName::KochMS590);
  Run(3.0);
  GameSpeed::SlowTo(0.0f);
  std::vector<ScreenImage> shots;
  int pixelsBelow = 0;
  for (int level = 0; level <= Device::kMaxQualityLevel; ++level) {
    SCOPED_TRACE(level);
    world->system<Device>()->SetQualityLevel(level);
    Run(0.1);  // a menu's backdrop keeps its picture a frame; a mission draws afresh every frame
    shots.push_back(MissionPictureWorld::Shot(("look_quality_level" + std::to_string(level) + ".png").c_str()));
    const int pixels = renderer->stats().worldPixels;
    EXPECT_GT(pixels, pixelsBelow) << "each level up draws the world at more pixels";
    pixelsBelow = pixels;
    const ScreenImage& image = shots.back();
    ASSERT_EQ(image.width, kWidth) << "a smaller world is laid over the whole window";
    const glm::u8vec4 sky = image.Pixel(kWidth / 2, 40), sand = image.Pixel(kWidth / 2, kHeight - 120);
    EXPECT_GT(sky.b, sky.r) << "sky at the top";
    EXPECT_GT(sand.r, sand.b) << "sand below";
  }
  EXPECT_EQ(renderer->stats().worldPixels, int(kWidth * 1.25f + 0.5f) * int(kHeight * 1.25f + 0.5f));
  // The interface's white text and icons (the world has no white this bright) are the same
  // pixels at every level; the world around them is not.
  const ScreenImage& full = shots[4];
  int white = 0, whiteAlike = 0, differ = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const glm::u8vec4 p = full.Pixel(x, y);
      bool alike = true;
      for (const ScreenImage& shot : shots) alike = alike && shot.Pixel(x, y) == p;
      if (!alike) ++differ;
      if (p.r < 240 || p.g < 240 || p.b < 240) continue;
      ++white;
      if (alike) ++whiteAlike;
    }
  EXPECT_GT(differ, kWidth * kHeight / 2) << "the world is drawn at each level's own resolution";
  EXPECT_GT(white, 500) << "the interface's text is on screen";
  EXPECT_GT(whiteAlike, white * 0.95) << "the interface is drawn at the window's size at every level";
}

class HandPictures : public LookPictures, public testing::WithParamInterface<WeaponName> {};

TEST_P(HandPictures, FromTheHipAndAimed) {
  Start("desert-1", GetParam());
  ScriptedInput* script = nullptr;
  for (int frame = 0; frame < 600 && !script; ++frame) {
    world->Frame(kFrame);
    if (GameObject* player = world->FindWithTag("Player")) script = player->GetComponent<ScriptedInput>();
  }
  ASSERT_NE(script, nullptr);
  autoplay->SetEnabled(false);
  Run(1.5);
  const std::string name = "look_hands_" + std::string(NameOf(GetParam()));
  // The arms are drawn with the weapon in hand.
  bool arms = false;
  for (const MeshRenderer* part : world->FindAllByType<MeshRenderer>())
    arms |= part->gameObject().name == "Arms" && part->isActiveAndEnabled();
  EXPECT_TRUE(arms) << "no arms hold the weapon";
  Shot(name + "_hip.png");
  script->Zoom(true);
  Run(1.5);
  Shot(name + "_aimed.png");
  // Halfway through a reload, one shot down, the hands still on the weapon as it dips.
  script->Zoom(false);
  script->Fire();
  Run(0.6);
  script->Reload();
  Run(0.5);
  Shot(name + "_reload.png");
}

INSTANTIATE_TEST_SUITE_P(Weapons, HandPictures,
                         testing::Values(WeaponName::DesertEagle, WeaponName::Carbine, WeaponName::ShotGun, WeaponName::FNScar,
                                         WeaponName::KochMS590),
                         [](const testing::TestParamInfo<WeaponName>& info) { return std::string(NameOf(info.param)); });


// Each place as the player first sees it: the first level's first spawn, a second after the
// player stands there, the autoplay's hands off the controls.
class PlacePictures : public LookPictures, public testing::WithParamInterface<const char*> {};

TEST_P(PlacePictures, FromTheFirstSpawn) {
  Start(GetParam(), WeaponName::DesertEagle);
  autoplay->SetEnabled(false);
  const GameObject* player = nullptr;
  for (int frame = 0; frame < 600 && !player; ++frame) {
    world->Frame(kFrame);
    player = world->FindWithTag("Player");
  }
  ASSERT_NE(player, nullptr);
  Run(1.0);
  Shot(std::string("look_place_") + GetParam() + ".png");
  EXPECT_GT(renderer->stats().meshes, 20) << "a place dressed with more than its ground";
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, PlacePictures,
                         testing::Values("desert-1", "desertrainy-1", "snow-1", "industry-1", "industryrainy-1", "oldarea-1",
                                         "parkinglot-1", "city-1", "island-1", "village-1", "town-1", "port-1", "portnight-1"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string n = info.param;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

}  // namespace
