// Weapons: rate of fire, clip and reload of each, the shotgun's pellets, a grenade's blast,
// the hooks a shot calls (crosshair, reload indicator, sniper kill shot, auto-fire) and pickups.
#include <cmath>

#include "KitScene.h"

namespace {

// Puts weapons in the player's hands, fires them directly, by script or by raw mouse events, and
// checks rounds, timing, damage and the hooks that were called. The fixture builds the floor and
// spawns the player, and the parameterized suites derive from it to run one scenario over a table
// of cases. A test usually takes a weapon with Hold, lets a frame pass and only then fires. Hooks
// are set before the action they observe, and their lambdas write to locals of the test, which
// checks them afterwards.
class WeaponTest : public KitScene {
 protected:
  WeaponTest() {
    Floor();
    SpawnPlayer();
    Frame();
  }
  // Fires as fast as the weapon allows until the clip is empty; returns the shot times.
  std::vector<float> EmptyClip(WeaponController& w) {
    std::vector<float> times;
    // The limit of 2000 frames only stops a weapon that never empties; the slowest clip here, five
    // shots 1.3 s apart, needs little more than five seconds.
    for (int frame = 0; frame < 2000 && w.bulletsLeft() > 0; ++frame) {
      // Fire is tried on every frame and returns true only when a shot leaves, so the list holds
      // one time per round.
      if (w.Fire()) times.push_back(Time::time());
      Frame();
    }
    return times;
  }
};

struct HandlingCase {
  KitWeapon weapon;
  float fireRate;     // seconds between shots
  int clip;
  int ammo;           // carried outside the clip
  float reloadTotal;  // seconds from an empty clip to a full one
  int reloadSteps;    // each step may end up to a frame late
};

class HandlingTest : public WeaponTest, public testing::WithParamInterface<HandlingCase> {};

TEST_P(HandlingTest, FireRateClipAndReloadTime) {
  const HandlingCase c = GetParam();
  WeaponController* w = Hold(c.weapon);
  Frame();
  ASSERT_EQ(w->bulletsLeft(), c.clip);
  ASSERT_EQ(w->ammo, c.ammo);
  int reloadAnnounced = 0;
  int shotsAnnounced = 0;
  // Set before the clip is emptied, because the last shot starts the reload without a further
  // call.
  hooks().reloadStarted.Set(this, [&](float t) {
    ++reloadAnnounced;
    EXPECT_FLOAT_EQ(t, w->reloadTime);
  });
  hooks().shotFired.Set(this, [&] { ++shotsAnnounced; });

  const std::vector<float> times = EmptyClip(*w);
  ASSERT_EQ(static_cast<int>(times.size()), c.clip);
  EXPECT_EQ(shotsAnnounced, c.clip);
  for (size_t i = 1; i < times.size(); ++i) {
    const float gap = times[i] - times[i - 1];
    EXPECT_GE(gap, c.fireRate - 1e-4f) << "shot " << i;
    // Shots leave only on frames, so a gap may run up to one step over the fire rate, but it may
    // not fall short of it.
    EXPECT_LE(gap, c.fireRate + kStep + 1e-3f) << "shot " << i;
  }
  // The last round starts the reload by itself; nothing fires until it is done.
  EXPECT_TRUE(w->reloading());
  EXPECT_EQ(reloadAnnounced, 1);
  const float started = Time::time();
  // The shotgun refuses here too, although firing can cut its reload short: the clip is still
  // empty, so there is no shell to fire.
  EXPECT_FALSE(w->Fire());
  ASSERT_TRUE(RunUntil([&] { return !w->reloading(); }, c.reloadTotal + 1.0f));
  // The clock was read one frame after the last shot, hence the extra step in the tolerance. Each
  // reload step can add another, so the shotgun is allowed seven.
  EXPECT_NEAR(Time::time() - started, c.reloadTotal, (c.reloadSteps + 1) * kStep + 1e-3f);
  EXPECT_EQ(w->bulletsLeft(), c.clip);
  // A full clip moves out of the carried ammunition: the carbine goes from 120 to 90, the shotgun
  // from 32 to 26.
  EXPECT_EQ(w->ammo, c.ammo - c.clip);
}

INSTANTIATE_TEST_SUITE_P(Arsenal, HandlingTest,
                         testing::Values(HandlingCase{KitWeapon::DesertEagle, 0.3f, 7, 28, 1.5f, 1},
                                         HandlingCase{KitWeapon::Carbine, 0.1f, 30, 120, 2.2f, 1},
                                         HandlingCase{KitWeapon::KochMS590, 1.3f, 5, 30, 3.0f, 1},
                                         HandlingCase{KitWeapon::FNScar, 0.16f, 20, 100, 2.6f, 1},
                                         // Shell by shell: six shells of half a second each.
                                         HandlingCase{KitWeapon::ShotGun, 0.9f, 6, 32, 3.0f, 6}),
                         [](const auto& info) { return std::string(kKitWeaponNames[static_cast<size_t>(info.param.weapon)]); });

TEST_F(WeaponTest, ReloadGivesOnlyWhatIsCarried) {
  WeaponController* w = Hold(KitWeapon::Carbine);
  Frame();
  w->SetBulletsLeft(10);
  // The clip has room for 20 rounds but only 5 are carried, so the reload ends at 10 + 5 = 15 with
  // nothing left over.
  w->ammo = 5;
  w->StartReload();
  Run(w->reloadTime + 0.1f);
  EXPECT_EQ(w->bulletsLeft(), 15);
  EXPECT_EQ(w->ammo, 0);
  w->SetBulletsLeft(0);
  EXPECT_FALSE(w->Fire());  // a dry click: nothing to load
  EXPECT_FALSE(w->reloading());
}

TEST_F(WeaponTest, FiringCutsAShellByShellReloadShort) {
  WeaponController* w = Hold(KitWeapon::ShotGun);
  Frame();
  w->SetBulletsLeft(2);
  w->StartReload();
  // For this weapon reloadTime is the time of one shell. Two of them and a small margin bring the
  // clip from 2 to 4 and end before the third shell, so the reload is still running when the shot
  // comes.
  Run(w->reloadTime * 2 + 0.05f);
  EXPECT_EQ(w->bulletsLeft(), 4);
  EXPECT_EQ(w->bulletsReloaded, 2);
  EXPECT_TRUE(w->Fire());
  EXPECT_FALSE(w->reloading());
  EXPECT_EQ(w->bulletsLeft(), 3);
}

TEST_F(WeaponTest, ShotgunSendsEightPelletsPerShell) {
  HitRecorder* wall = Target({0, -1, -8});
  // A wall six metres square, eight metres away, is wide enough to catch the whole spread, so a
  // missing hit means a missing pellet.
  wall->gameObject().GetComponent<BoxCollider>()->SetSize({6, 6, 1});
  wall->hitPoints = 1e6f;
  WeaponController* w = Hold(KitWeapon::ShotGun);
  Frame();
  auto* effects = w->gameObject().GetComponentInParent<WeaponEffects>();
  // The count keeps running, so only its difference across the shot tells how many tracers this
  // shell drew.
  const int tracersBefore = effects->tracersShown();
  ASSERT_TRUE(w->Fire());
  EXPECT_EQ(wall->hits.size(), 8u);
  EXPECT_EQ(effects->tracersShown() - tracersBefore, 8);
  // Eight pellets cost one shell: 6 - 1 = 5.
  EXPECT_EQ(w->bulletsLeft(), 5);
  for (const DamageInfo& hit : wall->hits) {
    // The damage is not shared out among the pellets; each one carries the weapon's full figure.
    EXPECT_FLOAT_EQ(hit.damage, w->damage);
    EXPECT_TRUE(hit.fromPlayer);
    EXPECT_EQ(hit.attacker, &player->gameObject());
  }
  // The pellets spread: not every one lands on the same spot.
  float farthest = 0;
  // The first hit is read only inside the loop, so with no hits the distance stays 0 and the check
  // below fails without touching an empty list.
  for (const DamageInfo& hit : wall->hits) farthest = std::max(farthest, glm::distance(hit.point, wall->hits[0].point));
  EXPECT_GT(farthest, 0.05f);
}

TEST_F(WeaponTest, HeadHitsHurtMoreAndPushLooseBodies) {
  HitRecorder* head = Target({0, 0.6f, -10});
  head->bodyType = 1;  // HitBodyType::Head
  auto* body = head->gameObject().AddComponent<PhysicsBody>();
  // Without gravity the target stays in the line of fire during the frame before the shot, and any
  // speed it has afterwards comes from the hit.
  body->SetUseGravity(false);
  WeaponController* w = Hold(KitWeapon::KochMS590);
  Frame();
  ASSERT_TRUE(w->Fire());
  ASSERT_EQ(head->hits.size(), 1u);
  EXPECT_FLOAT_EQ(head->hits[0].damage, w->damage * w->headDamageMultiplier);
  EXPECT_EQ(head->hits[0].hitBodyType, 1);
  EXPECT_LT(body->velocity().z, 0.0f);  // pushed away from the shooter
}

TEST_F(WeaponTest, KnifeReachesOnlyArmsLength) {
  HitRecorder* near = Target({0.0f, 0, -1.5f});
  WeaponController* knife = Hold(KitWeapon::Knife);
  Frame();
  ASSERT_TRUE(knife->Fire());
  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_TRUE(near->hits[0].melee);
  // SetPosition places the middle of the box, while Target takes the feet, hence the height of 1
  // for a target standing on the floor.
  near->gameObject().transform().SetPosition({0, 1, -4});
  // The knife has to sit out its fire rate, or the second swing would be refused. That swing then
  // succeeds but finds nothing within reach, so the count stays at one.
  Run(knife->fireRate + 0.05f);
  ASSERT_TRUE(knife->Fire());
  EXPECT_EQ(near->hits.size(), 1u);
}

// The sniper kill shot: with the bullet camera allowed, a shot that will kill waits for it.
struct KillShotCase {
  const char* what;
  KitWeapon weapon;
  bool allowed;
  float targetHitPoints;
  bool bulletCamera;
};

class KillShotTest : public WeaponTest, public testing::WithParamInterface<KillShotCase> {};

TEST_P(KillShotTest, BulletCameraOnlyForLethalSniperHits) {
  const KillShotCase c = GetParam();
  HitRecorder* enemy = Target({0, 0, -30}, c.targetHitPoints);
  int flights = 0;
  bool damagedDuringFlight = false;
  hooks().slowMotionAllowed.Set(this, [&] { return c.allowed; });
  // Stands in for the bullet camera. It lasts one frame and then notes whether the damage arrived
  // while the flight was still running.
  hooks().bulletMotion.Set(this, [&](const RayHit& hit, WeaponController&) -> Routine {
    ++flights;
    EXPECT_EQ(&hit.gameObject(), &enemy->gameObject());
    co_await NextFrame{};
    damagedDuringFlight = !enemy->hits.empty();
  });
  WeaponController* w = Hold(c.weapon);
  // The kill shot depends on the weapon's type, so the type is set here for both weapons.
  w->weaponType = c.weapon == KitWeapon::KochMS590 ? WeaponType::Sniper : WeaponType::Assault;
  Frame();
  // The capture has to exist before the shot, because the message is looked for as soon as Fire
  // returns.
  LogCapture log;
  ASSERT_TRUE(w->Fire());
  EXPECT_EQ(flights, c.bulletCamera ? 1 : 0) << c.what;
  EXPECT_EQ(log.Contains("Killed"), c.bulletCamera) << c.what;
  // Read before another frame runs: a kill shot has started its flight and holds the hit back,
  // while any other shot has already landed.
  EXPECT_EQ(enemy->hits.empty(), c.bulletCamera) << c.what;  // held back for the flight
  Run(0.1f);
  EXPECT_FALSE(damagedDuringFlight);
  // By now the flight is over. The held-back hit has landed exactly once, and an ordinary shot has
  // not been repeated.
  EXPECT_EQ(enemy->hits.size(), 1u) << c.what;
  // The remaining checks concern slowed time, which only a kill shot brings about.
  if (!c.bulletCamera) return;
  // Slowed to a tenth, then eased back over real time.
  EXPECT_NEAR(Time::timeScale(), 0.1f, 1e-5f);
  EXPECT_TRUE(w->bulletMode());
  Run(2.0f + 3.5f);
  EXPECT_GT(Time::timeScale(), 1.0f);
  EXPECT_FALSE(w->bulletMode());
}

// The hit points close in on the rule from both sides: 300 is still lethal, 301 is not. A target
// with 0.5 counts as dead already, so it gets no flight although the shot exceeds what it has
// left.
INSTANTIATE_TEST_SUITE_P(
    Shots, KillShotTest,
    testing::Values(KillShotCase{"lethal sniper hit", KitWeapon::KochMS590, true, 150, true},
                    KillShotCase{"exactly lethal", KitWeapon::KochMS590, true, 300, true},
                    KillShotCase{"not lethal", KitWeapon::KochMS590, true, 301, false},
                    KillShotCase{"already dead", KitWeapon::KochMS590, true, 0.5f, false},
                    KillShotCase{"not allowed by the mission", KitWeapon::KochMS590, false, 150, false},
                    KillShotCase{"not a sniper rifle", KitWeapon::DesertEagle, true, 10, false}));

struct AutoFireCase {
  const char* what;
  KitWeapon weapon;
  bool allowed;
  float hitPoints;
  Faction faction;
  bool fires;
};

class AutoFireTest : public WeaponTest, public testing::WithParamInterface<AutoFireCase> {};

TEST_P(AutoFireTest, FiresByItselfOnlyAtLivingEnemiesWithAssaultWeapons) {
  const AutoFireCase c = GetParam();
  HitRecorder* enemy = Target({0, 0, -15}, c.hitPoints);
  enemy->factionNumber = c.faction;
  hooks().autoShootAllowed.Set(this, [&] { return c.allowed; });
  WeaponController* w = Hold(c.weapon);
  // No trigger is pulled in this test, so any shot counted afterwards was fired by the weapon
  // itself.
  Run(0.5f);
  EXPECT_EQ(w->shotsFired() > 0, c.fires) << c.what;
}

// The first row meets every condition. Each row after it changes one thing, be it the setting, the
// faction, the hit points or the weapon, and that alone has to keep the weapon silent.
INSTANTIATE_TEST_SUITE_P(
    Targets, AutoFireTest,
    testing::Values(AutoFireCase{"rifle on an enemy", KitWeapon::Carbine, true, 100, Faction::Enemy, true},
                    AutoFireCase{"setting off", KitWeapon::Carbine, false, 100, Faction::Enemy, false},
                    AutoFireCase{"friendly faction", KitWeapon::Carbine, true, 100, Faction::Player, false},
                    AutoFireCase{"dead enemy", KitWeapon::Carbine, true, 0.5f, Faction::Enemy, false},
                    AutoFireCase{"sniper rifle", KitWeapon::KochMS590, true, 100, Faction::Enemy, false},
                    AutoFireCase{"knife", KitWeapon::Knife, true, 100, Faction::Enemy, false}));

TEST_F(WeaponTest, AutoFireLooksEveryOtherFrame) {
  HitRecorder* enemy = Target({0, 0, -15});
  int asked = 0;
  // Each look at a possible target asks this hook once, so its calls count the looks. One second
  // is 50 frames, which gives about 25. Answering false keeps the weapon from firing.
  hooks().autoShootAllowed.Set(this, [&] {
    ++asked;
    return false;
  });
  Hold(KitWeapon::Carbine);
  Run(1.0f);
  EXPECT_NEAR(asked, 25, 1);
  EXPECT_TRUE(enemy->hits.empty());
}

// Grenades: blast inside the radius, nothing outside it.
TEST_F(WeaponTest, GrenadeBlastHurtsInsideItsRadiusOnly) {
  const glm::vec3 centre{20, 0.1f, 20};
  struct Placed {
    float distance;
    bool hurt;
  };
  // The blast radius below is 7 m; 6.8 and 7.3 stand just inside and just outside it.
  const Placed placed[] = {{1.0f, true}, {4.0f, true}, {6.8f, true}, {7.3f, false}, {15.0f, false}};
  std::vector<HitRecorder*> targets;
  for (const Placed& p : placed) {
    HitRecorder* t = world.Create("Body")->AddComponent<HitRecorder>();
    t->transform().SetPosition(centre + glm::vec3(p.distance, 0, 0));
    targets.push_back(t);
  }
  // A hit zone below a body is hurt through the body, once.
  HitRecorder* zone = world.Create("Zone", &targets[0]->transform())->AddComponent<HitRecorder>();
  GameObject* crate = world.Create("Crate");
  // Three metres along +Z from the centre, so a push away from the blast shows as a positive z
  // speed. Gravity is off to leave the blast as the only cause of motion.
  crate->transform().SetPosition(centre + glm::vec3(0, 0.5f, 3));
  crate->AddComponent<BoxCollider>();
  auto* crateBody = crate->AddComponent<PhysicsBody>();
  crateBody->SetUseGravity(false);

  const int hurt = Grenade::Blast(world, centre, 7.0f, 150.0f, 14.0f, 0.25f, &player->gameObject(), true);
  // The bodies at 1, 4 and 6.8 m. Neither the hit zone nor the crate adds to the count.
  EXPECT_EQ(hurt, 3);
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(!targets[i]->hits.empty(), placed[i].hurt) << "at " << placed[i].distance << " m";
    // Bodies outside the radius have no first hit to inspect.
    if (targets[i]->hits.empty()) continue;
    EXPECT_TRUE(targets[i]->hits[0].explosion);
    EXPECT_TRUE(targets[i]->hits[0].fromPlayer);
  }
  EXPECT_TRUE(zone->hits.empty());
  // Closer hurts more.
  EXPECT_GT(targets[0]->totalDamage(), targets[1]->totalDamage());
  EXPECT_GT(targets[1]->totalDamage(), targets[2]->totalDamage());
  EXPECT_GT(crateBody->velocity().z, 0.0f);
}

TEST_F(WeaponTest, ThrownGrenadeFliesAndGoesOffAfterItsFuse) {
  HitRecorder* enemy = Target({0, 0, -8});
  WeaponController* g = Hold(KitWeapon::Grenade);
  Frame();
  int thrown = 0;
  hooks().grenadeThrown.Set(this, [&] { ++thrown; });
  Script()->ThrowGrenade(0.5f);
  ASSERT_TRUE(RunUntil([&] { return thrown == 1; }, 1.5f));
  EXPECT_EQ(g->ammo, 2);
  // The grenade is looked up only after the hook has reported the throw.
  Grenade* grenade = world.FindByType<Grenade>();
  ASSERT_NE(grenade, nullptr);
  // The fuse is timed from the throw, not from the moment the script was asked for it.
  const float thrownAt = Time::time();
  ASSERT_TRUE(RunUntil([&] { return grenade->exploded(); }, 4.0f));
  EXPECT_NEAR(Time::time() - thrownAt, g->fuseTime, 0.05f);
  EXPECT_LT(grenade->transform().position().z, -3.0f);  // it went forward
  EXPECT_FALSE(enemy->hits.empty());
}

TEST_F(WeaponTest, AmmoPickupTopsUpAndGivesAMissingWeapon) {
  WeaponController* shotgun = Weapon(KitWeapon::ShotGun);
  shotgun->haveWeapon = false;
  shotgun->ammo = 0;
  GameObject* box = world.Create("Shells");
  auto* shells = box->AddComponent<AmmoPickup>();
  shells->weaponNumber = static_cast<int>(KitWeapon::ShotGun);
  // More than the weapon can carry, so the result shows the cap at maxAmmo and not a plain sum.
  shells->ammoToAdd = 100;
  EXPECT_TRUE(shells->PickUpAmmo(player->gameObject()));
  EXPECT_TRUE(shotgun->haveWeapon);
  EXPECT_EQ(shotgun->ammo, shotgun->maxAmmo);
  EXPECT_EQ(player->weaponController.get(), shotgun);
  EXPECT_FALSE(shells->PickUpAmmo(player->gameObject()));  // taken already
}

TEST_F(WeaponTest, WeaponPickupTakenByWalkingIntoIt) {
  WeaponController* scar = Weapon(KitWeapon::FNScar);
  scar->haveWeapon = false;
  int drops = 0;
  hooks().dropWeapon.Set(this, [&](int) { ++drops; });
  GameObject* pickup = world.Instantiate("PickupFNScar");
  ASSERT_NE(pickup, nullptr);
  pickup->transform().SetPosition({0, 0.3f, -3});
  pickup->SetActive(true);
  // Forward is -Z, towards the pickup. At walking pace three metres take less than a second, well
  // within the limit below.
  Script()->Move({0, 1});
  ASSERT_TRUE(RunUntil([&] { return scar->haveWeapon; }, 3.0f));
  EXPECT_EQ(player->weaponController.get(), scar);
  EXPECT_EQ(drops, 0);  // room enough: nothing was dropped for it
  // The pickup is given a few frames to leave the world after it has been taken.
  Run(0.1f);
  EXPECT_EQ(world.FindByType<WeaponPickup>(), nullptr);
}

TEST_F(WeaponTest, FullHandsDropTheWeaponInHandForANewOne) {
  WeaponController* scar = Weapon(KitWeapon::FNScar);
  scar->haveWeapon = false;
  Hold(KitWeapon::Carbine);
  // The limit is set to what is carried once the FNScar is gone, so the hands are exactly full.
  // Reading the total before removing it would leave one place free, and nothing would be dropped.
  switcher()->maxWeapons = switcher()->TotalWeapons();
  std::vector<int> dropped;
  hooks().dropWeapon.Set(this, [&](int slot) { dropped.push_back(slot); });
  GameObject* pickup = world.Instantiate("PickupFNScar");
  EXPECT_TRUE(pickup->GetComponent<WeaponPickup>()->PickUpWeapon(player->gameObject()));
  // Exactly one drop, and it is the slot of the weapon that was in hand.
  EXPECT_EQ(dropped, (std::vector<int>{static_cast<int>(KitWeapon::Carbine)}));
  EXPECT_TRUE(scar->haveWeapon);
}

TEST_F(WeaponTest, GiveAllWeaponsFromThePauseMenu) {
  for (int i = 1; i < kKitWeaponCount; ++i) {
    // Both the weapon and its ammunition are taken away, so the button has to restore each of
    // them.
    switcher()->slot(i)->haveWeapon = false;
    switcher()->slot(i)->ammo = 0;
  }
  auto* menu = player->gameObject().GetComponentInChildren<InGameMenu>();
  Script()->Pause();
  Run(0.1f);
  ASSERT_TRUE(menu->paused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // The click takes effect at once, while time stands still; no frame runs before the slots are
  // checked.
  menu->giveAllButton()->Click();
  for (int i = 1; i < kKitWeaponCount; ++i) {
    EXPECT_TRUE(switcher()->slot(i)->haveWeapon);
    EXPECT_EQ(switcher()->slot(i)->ammo, switcher()->slot(i)->maxAmmo);
  }
  menu->resumeButton()->Click();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Resuming has to leave the physics step at its normal length as well as the time scale.
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

}  // namespace

namespace {

// A click quicker than a frame: the button goes down and up between two frames, and every
// weapon fires exactly one shot for it, whatever its handling.
class QuickClickTest : public WeaponTest, public testing::WithParamInterface<KitWeapon> {};

TEST_P(QuickClickTest, APressAndReleaseInOneFrameFiresOnce) {
  WeaponController* w = Hold(GetParam());
  Run(1.5f);  // drawn and ready
  ASSERT_TRUE(w->ready());
  const int before = w->shotsFired();
  input->PressMouse(MouseButton::Left, {640, 360});
  // Both events arrive before the next frame, when the button is already up again. Looking only at
  // whether it is held would miss the click.
  input->ReleaseMouse(MouseButton::Left, {640, 360});
  Frame();
  // A second is long enough to expose a press that sticks: the carbine, at 0.1 s a shot, would
  // fire about ten more.
  Run(1.0f);
  EXPECT_EQ(w->shotsFired(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Arsenal, QuickClickTest,
                         testing::Values(KitWeapon::DesertEagle, KitWeapon::Carbine, KitWeapon::KochMS590, KitWeapon::FNScar,
                                         KitWeapon::ShotGun),
                         [](const auto& info) { return std::string(kKitWeaponNames[static_cast<size_t>(info.param)]); });

}  // namespace
