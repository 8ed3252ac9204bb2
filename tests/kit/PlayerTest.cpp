// The player: damage down to one death, the health and crosshair hooks, zooming with its
// notifications and field of view, and the prefab as a mission finds it and hands it to physics.
#include "KitScene.h"

namespace {

class PlayerTest : public KitScene {
 protected:
  // The player stands on the floor under physics with full hit points. The listeners count
  // notifications for the whole test, so the totals also catch one that is sent twice.
  PlayerTest() {
    Floor();
    SpawnPlayer();
    player->onDeath.AddListener([this] { ++deaths; });
    player->onZoomIn.AddListener([this] { ++zoomIns; });
    player->onZoomOut.AddListener([this] { ++zoomOuts; });
    Frame();
  }
  int deaths = 0;
  int zoomIns = 0;
  int zoomOuts = 0;
};

TEST_F(PlayerTest, DamageDownToExactlyOneDeath) {
  struct Step {
    float damage;
    float hitPointsAfter;
    bool dead;
  };
  // Exactly 1 left is alive; below 1 is dead; nothing hurts the dead again.
  const Step steps[] = {{40, 60, false}, {59, 1, false}, {0.5f, 0, true}, {30, 0, true}, {200, 0, true}};
  GameObject* enemy = world.Create("Enemy");
  // The rows build on each other: 100 - 40 = 60, then 60 - 59 = 1, still alive. The next 0.5 would
  // leave 0.5, which is below 1, so the player dies and the hit points are set to 0.
  for (const Step& s : steps) {
    player->ApplyDamage(s.damage, enemy, false);
    EXPECT_FLOAT_EQ(player->hitPoints, s.hitPointsAfter) << "after " << s.damage;
    EXPECT_EQ(player->dead(), s.dead) << "after " << s.damage;
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(player->lastAttacker.get(), enemy);
  // Further frames must not announce the same death again.
  Run(0.5f);
  EXPECT_EQ(deaths, 1);
}

TEST_F(PlayerTest, HealingStopsAtTheMaximumAndNotForTheDead) {
  // 100 - 30 + 50 would be 120, so the healing has to be cut off at the maximum.
  player->ApplyDamage(30, nullptr, true);
  player->HealPlayer(50);
  EXPECT_FLOAT_EQ(player->hitPoints, player->maximumHitPoints);
  // More damage than there are hit points leaves 0, not a negative number, and healing cannot
  // raise it again.
  player->ApplyDamage(500, nullptr, false);
  player->HealPlayer(50);
  EXPECT_FLOAT_EQ(player->hitPoints, 0);
}

TEST_F(PlayerTest, HooksHearHealthEveryFrameAndTheCrosshairAfterIt) {
  // The hooks below hold references to these two vectors, so both are cleared by their owner
  // before the test ends.
  std::vector<float> health;
  std::vector<bool> crosshair;
  hooks().healthReport.Set(this, [&](float hp, float max) {
    health.push_back(hp);
    EXPECT_FLOAT_EQ(max, 100);
  });
  hooks().crosshairEnabled.Set(this, [&](bool show) { crosshair.push_back(show); });
  Frame();
  player->ApplyDamage(25, nullptr, false);
  Frame();
  // Two frames give exactly two reports. The damage between them sends none of its own; the new
  // value goes out with the next frame.
  EXPECT_EQ(health, (std::vector<float>{100, 75}));
  EXPECT_EQ(crosshair, (std::vector<bool>{true, true}));
  // Cleared by its owner, the slot goes quiet; a stranger cannot clear it.
  hooks().healthReport.Clear(&health);
  EXPECT_TRUE(hooks().healthReport.connected());
  hooks().healthReport.Clear(this);
  hooks().crosshairEnabled.Clear(this);
  Frame();
  EXPECT_EQ(health.size(), 2u);
}

// One weapon and what zooming with it should look like; ZoomTest runs once for each.
struct ZoomCase {
  KitWeapon weapon;
  float zoomFov;
  bool scope;  // the overlay shows and the weapon camera stops drawing
};

// Adds the parameter to PlayerTest, so every weapon gets a new world, player and set of counters.
class ZoomTest : public PlayerTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomTest, ZoomedFlagFieldOfViewAndScope) {
  const ZoomCase c = GetParam();
  // The weapon is in hand for a frame before zoom is held, so the switch cannot disturb the counts
  // of zooming in and out.
  Hold(c.weapon);
  Frame();
  auto* sights = player->gameObject().GetComponent<Ironsights>();
  std::vector<bool> crosshair;
  hooks().crosshairEnabled.Set(this, [&](bool show) { crosshair.push_back(show); });
  Script()->Zoom(true);
  // 50 frames give the field of view time to settle to within 0.1 of its goal.
  Run(1.0f);
  EXPECT_TRUE(player->zoomed);
  EXPECT_NEAR(sights->currentFov(), c.zoomFov, 0.1f);
  EXPECT_EQ(sights->scopeShown(), c.scope);
  EXPECT_EQ(sights->scopeOverlay->activeSelf(), c.scope);
  EXPECT_EQ(sights->weaponCamera->enabled(), !c.scope);
  // The hook is called every frame, so only the latest value tells the current state.
  EXPECT_FALSE(crosshair.back());
  Script()->Zoom(false);
  Run(1.0f);
  EXPECT_FALSE(player->zoomed);
  EXPECT_NEAR(sights->currentFov(), 60.0f, 0.1f);
  EXPECT_FALSE(sights->scopeShown());
  EXPECT_TRUE(crosshair.back());
  // Zoom was held for about 50 frames, yet each notification comes once, on the change.
  EXPECT_EQ(zoomIns, 1);
  EXPECT_EQ(zoomOuts, 1);
}

// The fields of view repeat the zoom column of kKitTunings in KitScene.h, so a change there must
// be made here too.
INSTANTIATE_TEST_SUITE_P(Weapons, ZoomTest,
                         testing::Values(ZoomCase{KitWeapon::KochMS590, 12, true}, ZoomCase{KitWeapon::FNScar, 20, true},
                                         ZoomCase{KitWeapon::Carbine, 40, false},
                                         ZoomCase{KitWeapon::DesertEagle, 45, false}));

TEST_F(PlayerTest, NoZoomWithTheKnifeOrWhileReloading) {
  Hold(KitWeapon::Knife);
  // Zoom stays held from here to the end. Each later change of player->zoomed comes from the
  // weapon or the reload, not from new input.
  Script()->Zoom(true);
  Run(0.3f);
  EXPECT_FALSE(player->zoomed);
  WeaponController* rifle = Hold(KitWeapon::Carbine);
  Run(0.3f);
  EXPECT_TRUE(player->zoomed);
  // Leaves the clip well short of its 30 rounds, so there is something to reload.
  rifle->SetBulletsLeft(3);
  rifle->StartReload();
  Frame();
  EXPECT_FALSE(player->zoomed);
  Run(rifle->reloadTime + 0.1f);
  EXPECT_TRUE(player->zoomed);
  // Once on changing from the knife to the rifle, and once more when the reload ends.
  EXPECT_EQ(zoomIns, 2);
}

TEST_F(PlayerTest, DeathDropsTheViewAndStopsTheWeapon) {
  WeaponController* rifle = Hold(KitWeapon::Carbine);
  Frame();
  player->ApplyDamage(150, nullptr, false);
  // Fire is held only after death. At the carbine's 0.1 s between shots, half a second would
  // otherwise be enough for several.
  Script()->HoldFire(true);
  Run(0.5f);
  EXPECT_EQ(rifle->shotsFired(), 0);
  auto* walker = player->gameObject().GetComponent<Walker>();
  EXPECT_NEAR(walker->eyeHeight, walker->deadEyeHeight, 0.05f);
}

// The prefab as the mission start sees it, before and after `EnableRigidbody`.
class PrefabTest : public KitScene {};

TEST_F(PrefabTest, AuthoredKinematicAndHandedToPhysicsLater) {
  Floor();
  // Instantiated directly because SpawnPlayer() would already activate the prefab, and this test
  // needs its state before that.
  GameObject* p = world.Instantiate("Player");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->activeSelf());
  EXPECT_EQ(p->tag, "Player");
  EXPECT_EQ(p->layer, PhysicsLayers::kPlayer);
  auto* walker = p->GetComponent<Walker>();
  auto* body = p->GetComponent<PhysicsBody>();
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_FALSE(walker->capsule()->enabled());
  ASSERT_NE(walker->leanCollider(), nullptr);
  EXPECT_FALSE(walker->leanCollider()->enabled());
  EXPECT_EQ(walker->leanCollider()->gameObject().layer, PhysicsLayers::kPlayerSecondCollider);

  // Placed in the air and switched on: it stays put until physics takes it.
  p->transform().SetPosition({3, 4, -2});
  p->SetActive(true);
  // The body is kinematic and without gravity, so even with no ground beneath it the player must
  // not drop.
  Run(0.5f);
  EXPECT_NEAR(p->transform().position().y, 4.0f, 1e-4f);
  // One call has to change all four together: kinematic off, gravity on, and both colliders
  // enabled.
  walker->EnablePhysics();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_TRUE(walker->capsule()->enabled());
  EXPECT_TRUE(walker->leanCollider()->enabled());
  // A 4 m fall takes about 0.9 s, which leaves time to land and come to rest. An unchanged x shows
  // that it fell straight down.
  Run(2.0f);
  EXPECT_NEAR(p->transform().position().y, 0.0f, 0.05f);
  EXPECT_NEAR(p->transform().position().x, 3.0f, 0.05f);
  EXPECT_TRUE(walker->grounded);
}

TEST_F(PrefabTest, CamerasDrawTheWorldAndTheWeaponApart) {
  // There is no floor here; with physics off the feet stay at y = 0, so the camera's height is the
  // eye height itself.
  GameObject* p = SpawnPlayer({0, 0, 0}, false);
  Frame();
  auto* sights = p->GetComponent<Ironsights>();
  Camera* main = sights->mainCamera.get();
  Camera* weapon = sights->weaponCamera.get();
  ASSERT_TRUE(main && weapon);
  EXPECT_FLOAT_EQ(main->fieldOfView, 60.0f);
  EXPECT_FALSE(main->DrawsLayer(PhysicsLayers::kFirstPersonWeapon));
  EXPECT_TRUE(main->DrawsLayer(0));
  EXPECT_TRUE(weapon->DrawsLayer(PhysicsLayers::kFirstPersonWeapon));
  EXPECT_FALSE(weapon->DrawsLayer(0));
  EXPECT_GT(weapon->depth, main->depth);
  EXPECT_NEAR(main->transform().position().y, 1.6f, 0.01f);
  EXPECT_NE(main->gameObject().GetComponent<AudioListener>(), nullptr);
  // Every weapon model is on the weapon layer, and one weapon is in hand.
  for (int i = 1; i < kKitWeaponCount; ++i) {
    // Slots are read from 1 up, and weaponNumber must equal the slot index, since Hold() and
    // Weapon() turn a KitWeapon straight into a slot.
    WeaponController* wc = switcher()->slot(i);
    ASSERT_NE(wc, nullptr);
    EXPECT_EQ(wc->weaponNumber, i);
    EXPECT_EQ(wc->gameObject().layer, PhysicsLayers::kFirstPersonWeapon) << wc->displayName;
    EXPECT_EQ(wc->gunMeshes->layer, PhysicsLayers::kFirstPersonWeapon) << wc->displayName;
  }
  // Nothing has selected a weapon yet, so this is the one the prefab starts with, and the hook
  // must report the same weapon by number.
  EXPECT_EQ(player->weaponController.get(), Weapon(KitWeapon::KochMS590));
  EXPECT_EQ(hooks().currentWeapon(), 4);
}

}  // namespace
