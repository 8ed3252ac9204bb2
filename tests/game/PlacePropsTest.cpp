// The props the places carry into a fight, each played in the real level a player reaches: a
// barrel that blows up the enemy beside it, cover that shots wear away, a mine, an ammunition
// box, a wall to climb, a lean past cover, a flickering lamp; and the same place every time it is made.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "platform/audio/AudioSystem.h"
#include "behaviours/LightBehaviorAuto.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/AmmoPickup.h"
#include "platform/kit/Breakable.h"
#include "platform/kit/Explosive.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/LedgeClimb.h"
#include "platform/kit/LookController.h"
#include "platform/kit/Mine.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/Walker.h"
#include "platform/kit/WeaponController.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/Pictures.h"

namespace {

class PlaceProps : public GameWorld {
 protected:
  PlaceProps() {
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(AudioSystem::Silent());
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
  }

  // Plays the level until its first enemies stand in it and the player is under physics.
  std::vector<NpcDamageReceiver*> Play(const std::string& level) {
    StartLevel(level);
    for (int frame = 0; frame < 900; ++frame) {
      world.Frame(kStep);
      std::vector<NpcDamageReceiver*> npcs = world.FindAllByType<NpcDamageReceiver>();
      const Walker* walker = Player() ? Player()->GetComponent<Walker>() : nullptr;
      if (!npcs.empty() && walker && walker->physicsActive()) return npcs;
    }
    ADD_FAILURE() << level << ": no enemies, or the player never got physics";
    return {};
  }

  GameObject* Player() const {
    PlayerController* p = world.FindAllByType<PlayerController>().empty() ? nullptr : world.FindAllByType<PlayerController>().front();
    return p ? &p->gameObject() : nullptr;
  }

  // Out of physics, to the point looking along `view`, and back in, as the mission places the player.
  void PutPlayer(glm::vec3 feet, glm::vec3 view) {
    Walker* walker = Player()->GetComponent<Walker>();
    walker->DisablePhysics();
    Player()->transform().SetPosition(feet);
    Player()->GetComponent<LookController>()->LookAlong(view);
    world.Frame(kStep);
    walker->EnablePhysics();
  }

  static void Shoot(DamageReceiver& what, float damage) {
    DamageInfo shot;
    shot.damage = damage;
    shot.fromPlayer = true;
    shot.direction = {0, 0, -1};
    what.ReceiveDamage(shot);
  }

  static void MoveEnemyBeside(NpcDamageReceiver& npc, const Component& prop, float metres) {
    npc.transform().SetPosition(prop.transform().position() + glm::vec3(metres, 0.0f, 0.0f));
  }

  InputSystem& input() { return *world.system<InputSystem>(); }
};

// The blast hurts the enemy within its radius; one beyond the radius is left alone.
TEST_F(PlaceProps, ABarrelInIndustryGoesOffAndHurtsTheEnemyBesideIt) {
  std::vector<NpcDamageReceiver*> npcs = Play("industry-3");  // its waves are two or three strong
  ASSERT_GE(npcs.size(), 2u);
  std::vector<Explosive*> barrels = world.FindAllByType<Explosive>();
  ASSERT_FALSE(barrels.empty()) << "industry places explosive barrels";
  Explosive& barrel = *barrels.front();
  NpcDamageReceiver& near = *npcs[0];
  NpcDamageReceiver& far = *npcs[1];
  MoveEnemyBeside(near, barrel, 2.0f);
  MoveEnemyBeside(far, barrel, barrel.blastRadius + 4.0f);
  const float nearBefore = near.hitPoints, farBefore = far.hitPoints;
  Shoot(barrel, 10.0f);
  EXPECT_FALSE(barrel.detonated()) << "one pistol round does not set it off";
  Shoot(barrel, 40.0f);
  EXPECT_TRUE(barrel.detonated());
  EXPECT_LT(near.hitPoints, nearBefore);
  EXPECT_EQ(far.hitPoints, farBefore);
}

TEST_F(PlaceProps, ExplosiveBarrelsStandInIndustryPortAndTown) {
  for (const char* level : {"industry-1", "port-1", "town-1"}) {
    SCOPED_TRACE(level);
    StartLevel(level);
    world.Frame(kStep);
    EXPECT_GE(world.FindAllByType<Explosive>().size(), 2u);
  }
}

// Shots wear a crate away: it stops a ray until it breaks, and then the ray passes.
TEST_F(PlaceProps, ACrateUsedAsCoverBreaksUnderFire) {
  Play("desert-1");
  std::vector<Breakable*> crates;
  for (Breakable* b : world.FindAllByType<Breakable>())
    if (b->gameObject().name == "Crate") crates.push_back(b);
  ASSERT_FALSE(crates.empty());
  Breakable& crate = *crates.front();
  const glm::vec3 centre = crate.transform().position() + glm::vec3(0, 0.5f, 0);
  const glm::vec3 from = centre + glm::vec3(0, 0, 6);
  PhysicsWorld& physics = *world.system<PhysicsWorld>();
  const GameObject* object = &crate.gameObject();  // only compared: it is freed once broken
  const auto blocked = [&] {
    const auto hit = physics.RayCast(from, {0, 0, -1}, 6.0f);
    return hit && hit->collider && &hit->collider->gameObject() == object;
  };
  ASSERT_TRUE(blocked()) << "the crate stops bullets while it stands";
  Shoot(crate, 50.0f);
  EXPECT_FALSE(crate.broken());
  Shoot(crate, 50.0f);
  EXPECT_TRUE(crate.broken());
  world.Frame(kStep);
  world.Frame(kStep);
  EXPECT_FALSE(blocked()) << "nothing left to hide behind";
}

TEST_F(PlaceProps, AMineOnTheDesertApproachGoesOffWhenShotAndHurtsWhoWalksThere) {
  std::vector<NpcDamageReceiver*> npcs = Play("desert-1");
  ASSERT_FALSE(npcs.empty());
  std::vector<Mine*> mines = world.FindAllByType<Mine>();
  ASSERT_FALSE(mines.empty());
  Mine& mine = *mines.front();
  EXPECT_LT(mine.transform().position().z, 0.0f) << "on the enemies' side";
  MoveEnemyBeside(*npcs.front(), mine, 1.5f);
  const float before = npcs.front()->hitPoints;
  Shoot(mine, 1.0f);
  EXPECT_TRUE(mine.detonated());
  EXPECT_LT(npcs.front()->hitPoints, before);
}

TEST_F(PlaceProps, MinesLieOnTheVillageApproachToo) {
  StartLevel("village-1");
  world.Frame(kStep);
  EXPECT_GE(world.FindAllByType<Mine>().size(), 2u);
}

// Walking into the box tops up the gun in hand, once, and the box is gone.
TEST_F(PlaceProps, AnAmmunitionBoxInALongLevelRefillsTheGunInHand) {
  for (const char* level : {"port-3", "city-2"}) {
    SCOPED_TRACE(level);
    Play(level);
    std::vector<AmmoPickup*> boxes = world.FindAllByType<AmmoPickup>();
    ASSERT_FALSE(boxes.empty());
    std::vector<WeaponController*> carried;
    for (WeaponController* wc : Player()->GetComponentsInChildren<WeaponController>(true))
      if (wc->haveWeapon && wc->maxAmmo > 0) carried.push_back(wc);
    ASSERT_FALSE(carried.empty());
    for (WeaponController* wc : carried) wc->ammo = 0;
    const Ref<AmmoPickup> box = boxes.front();
    PutPlayer(box->transform().position() + glm::vec3(0, 0.2f, 0), {0, 0, -1});
    Run(0.5f);
    EXPECT_FALSE(box) << "taken, and gone from the level";
    int rounds = 0;
    for (const WeaponController* wc : carried) rounds += wc->ammo;
    EXPECT_GT(rounds, 0);
  }
}

// Walk up to the kiosk's front in town and on into it: the player ends up standing on its roof.
TEST_F(PlaceProps, WalkingIntoAClimbableEdgeLiftsThePlayerOntoItsTop) {
  for (const char* level : {"town-1", "industry-1"}) {
    SCOPED_TRACE(level);
    Play(level);
    std::vector<LedgeClimb*> ledges = world.FindAllByType<LedgeClimb>(true);
    ASSERT_FALSE(ledges.empty());
    LedgeClimb& ledge = *ledges.front();
    // Three metres out from the face, facing it (the climb zone's forward is the prop's).
    const Transform& zone = ledge.transform();
    const glm::vec3 out = zone.rotation() * glm::vec3(0, 0, 1);
    glm::vec3 start = zone.position() + out * 3.5f;
    start.y = ledge.top.y - 3.5f;  // below, so it drops onto the ground in front
    PutPlayer(start + glm::vec3(0, 1.0f, 0), -out);
    ASSERT_LT(Player()->transform().position().y, ledge.top.y - 1.0f);
    input().PressKey(Key::W);
    for (int i = 0; i < 300 && ledge.climbs() == 0; ++i) world.Frame(kStep);
    input().ReleaseKey(Key::W);
    Run(0.5f);
    EXPECT_EQ(ledge.climbs(), 1);
    EXPECT_GT(Player()->transform().position().y, ledge.top.y - 0.3f) << "standing on the top";
  }
}

// Holding the lean key moves both the eyes and the collider enemies aim at out to the side.
TEST_F(PlaceProps, LeaningMovesTheCameraAndTheLeanColliderSideways) {
  Play("city-1");
  GameObject* player = Player();
  ASSERT_NE(player, nullptr);
  const Camera* eye = nullptr;
  for (Camera* c : player->GetComponentsInChildren<Camera>())
    if (c->gameObject().tag == "MainCamera") eye = c;
  ASSERT_NE(eye, nullptr);
  const Transform* lean = player->transform().Find("LeanCollider");
  ASSERT_NE(lean, nullptr);
  const auto sideways = [&](const Transform& t) { return glm::dot(t.position() - player->transform().position(), player->transform().right()); };
  const float eyeUpright = sideways(eye->transform()), leanUpright = sideways(*lean);
  for (const auto& [key, sign] : {std::pair{Key::Right, 1.0f}, std::pair{Key::Left, -1.0f}}) {
    input().PressKey(key);
    Run(0.6f);
    EXPECT_GT(sign * (sideways(eye->transform()) - eyeUpright), 0.3f);
    EXPECT_GT(sign * (sideways(*lean) - leanUpright), 0.3f);
    input().ReleaseKey(key);
    Run(0.6f);
    EXPECT_NEAR(sideways(eye->transform()), eyeUpright, 0.05f) << "back upright once let go";
  }
}

// Each prop as a player meets it, 4 m off, drawn by GL and kept for a person to look at.
class PlacePropPictures : public PlaceProps {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb to take the pictures";
    window = OpenPictureWindow(1280, 720);
    ASSERT_NE(window, nullptr);
    renderer = AddPictureRenderer(world, *window);
    ASSERT_NE(renderer, nullptr);
  }

  // Stands the player `metres` from the prop on the side facing the spawns and looks at it.
  void Face(const Component& prop, float metres, float up = 0.4f) {
    const glm::vec3 at = prop.transform().position();
    const glm::vec3 from = at + glm::vec3(0.3f, 0.0f, metres);
    PutPlayer(from + glm::vec3(0, 0.3f, 0), at + glm::vec3(0, up - 1.6f, 0) - from);
    Run(0.6f);
  }

  void Picture(const std::string& name) {
    const std::string png = ShotPath("scopeline_prop_" + name + ".png");
    ASSERT_TRUE(renderer->RequestScreenshot(png));
    world.Frame(kStep);
    EXPECT_EQ(renderer->lastCapture().width, 1280);
    EXPECT_TRUE(std::filesystem::exists(png)) << png;
  }

  std::unique_ptr<Window> window;
  GlRenderer* renderer = nullptr;
};

TEST_F(PlacePropPictures, EachPropAsThePlayerMeetsIt) {
  Play("industry-2");
  Explosive& barrel = *world.FindAllByType<Explosive>().front();
  Face(barrel, 4.0f);
  Picture("barrel");
  Shoot(barrel, 100.0f);
  Run(0.15f);
  Picture("barrel_blast");
  Play("desert-1");
  Face(*world.FindAllByType<Breakable>().front(), 4.0f);
  Picture("crate");
  Face(*world.FindAllByType<Mine>().front(), 3.0f, 0.0f);
  Picture("mine");
  Play("city-1");
  Face(*world.FindAllByType<AmmoPickup>().front(), 3.0f, 0.2f);
  Picture("ammo");
  input().PressKey(Key::Left);
  Run(0.6f);
  Picture("lean");
  input().ReleaseKey(Key::Left);
  Play("town-1");
  LedgeClimb& ledge = *world.FindAllByType<LedgeClimb>(true).front();
  Face(ledge, 6.0f, 1.5f);
  Picture("climb");
  Play("village-1");
  for (Breakable* b : world.FindAllByType<Breakable>())
    if (b->gameObject().name == "Fence") {
      Face(*b, 4.0f, 0.6f);
      break;
    }
  Picture("fence");
}

// A faulty lamp or two on the quay at night: their light stutters, the others burn steadily.
TEST_F(PlaceProps, SomeLampsOfThePortAtNightFlicker) {
  StartLevel("portnight-1");
  world.Frame(kStep);
  std::vector<LightBehaviorAuto*> faulty = world.FindAllByType<LightBehaviorAuto>();
  ASSERT_FALSE(faulty.empty());
  EXPECT_LT(faulty.size(), world.FindAllByType<Light>().size() / 2) << "most lamps burn steadily";
  const Light* light = faulty.front()->gameObject().GetComponent<Light>();
  ASSERT_NE(light, nullptr);
  float low = light->intensity, high = light->intensity;
  for (int frame = 0; frame < 200; ++frame) {
    world.Frame(kStep);
    low = std::min(low, light->intensity);
    high = std::max(high, light->intensity);
  }
  EXPECT_LT(low, high * 0.5f);
}

// Each place's ground, water, buildings and props say what they are made of, so the quality
// levels that draw surface detail show sand, snow, asphalt, brick, wood and metal.
TEST_F(PlaceProps, EveryPlaceDrawsItsSurfacesWithDetail) {
  const std::pair<const char*, Surface> grounds[] = {
      {"Desert", Surface::Sand},     {"Snow", Surface::Snow},         {"City", Surface::Asphalt},
      {"Industry", Surface::Concrete}, {"Village", Surface::Grass},   {"Port", Surface::Concrete}};
  for (const auto& [place, ground] : grounds) {
    SCOPED_TRACE(place);
    ASSERT_TRUE(world.LoadScene(place));
    const GameObject* terrain = world.Find("Terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->GetComponent<MeshRenderer>()->material.surface, ground);
    int plain = 0, detailed = 0;
    for (const Transform* t : world.Find("Props")->transform().children())
      for (const MeshRenderer* r : t->gameObject().GetComponentsInChildren<MeshRenderer>())
        (r->material.surface == Surface::None ? plain : detailed)++;
    EXPECT_GT(detailed, 10 * plain) << "nearly every prop has a surface";
  }
  ASSERT_TRUE(world.LoadScene("Port"));
  EXPECT_EQ(world.Find("Water")->GetComponent<MeshRenderer>()->material.surface, Surface::Water);
}

// Everything drawn in a place, with its pose and its vertices, folded into one number.
uint64_t Fingerprint(World& world) {
  uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (const MeshRenderer* r : world.FindAllByType<MeshRenderer>()) {
    const glm::vec3 p = r->transform().position();
    mix(p.x), mix(p.y), mix(p.z);
    if (!r->mesh) continue;
    for (const MeshVertex& v : r->mesh->vertices()) mix(v.position.x), mix(v.position.y), mix(v.position.z), mix(v.color.rgba().r);
  }
  return h;
}

TEST(PlaceContent, IsTheSameEveryTimeItIsMade) {
  for (const char* place : {"City", "Village", "Industry"}) {
    SCOPED_TRACE(place);
    uint64_t prints[2] = {};
    for (uint64_t& print : prints) {
      RecordFiles files;
      files.LoadFolder(Paths::Data());
      ProgressCatalog progress(files);
      World world;
      world.AddSystem(std::make_unique<PhysicsWorld>());
      RegisterWorldScenes(world, progress, files);
      ASSERT_TRUE(world.LoadScene(place));
      print = Fingerprint(world);
    }
    EXPECT_EQ(prints[0], prints[1]);
  }
}

}  // namespace
