// NPCAttack: the scene variants' damage, the spread model's rescaling, what a shot does by the
// struck layer, running blocking fire, and the length of a burst.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/EnemyMarksmenWorld.h"
#include "mission/PlayerWeapons.h"
#include "platform/kit/Breakable.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/NpcTemplates.h"
#include "platform/kit/WeaponEffects.h"

namespace {

// The rows are tried in order and a later match replaces an earlier one: Sniper1 with Environ3
// gives 25, not 100. The sniper markers share the first row, and a marker without a row, such as
// Environ8, leaves the base damage of 10.
TEST(EnemyMarksmenDamage, MarkersLaterRowsWin) {
  struct Case {
    std::set<std::string> active;
    float damage;
  };
  const std::vector<Case> cases = {
      {{}, 10.0f},
      {{"Sniper"}, 100.0f},
      {{"Sniper3"}, 100.0f},
      {{"Sniper1", "Environ3"}, 25.0f},
      {{"Environ1"}, 15.0f},
      {{"Environ2"}, 18.0f},
      {{"Environ4"}, 28.0f},
      {{"Environ5"}, 29.0f},
      {{"Environ6"}, 30.0f},
      {{"Environ7", "Environ1"}, 33.0f},
      {{"Environ8"}, 10.0f},
  };
  // The rows' damage comes from the data file; the rule under test is their order.
  const NPCAttack::MarkerDamage rows{100.0f, 15.0f, 18.0f, 25.0f, 28.0f, 29.0f, 30.0f, 33.0f};
  for (const Case& c : cases) {
    const float damage = NPCAttack::DamageForMarkers(
        10.0f, rows, [&](std::string_view marker) { return c.active.count(std::string(marker)) != 0; });
    EXPECT_FLOAT_EQ(damage, c.damage) << c.active.size() << " markers, first " << (c.active.empty() ? "" : *c.active.begin());
  }
  // A row the data gives no damage leaves the earlier row's.
  NPCAttack::MarkerDamage gap = rows;
  // Index 3 is Environ3's row. With it empty, the 100 set by Sniper1 stands even though Environ3
  // is active.
  gap[3].reset();
  EXPECT_FLOAT_EQ(NPCAttack::DamageForMarkers(10.0f, gap, [](std::string_view m) { return m == "Sniper1" || m == "Environ3"; }), 100.0f);
}

// Each axis may turn by up to 0.1 degree, so the two together reach at most 0.1 * sqrt(2), about
// 0.141 degree. Capping the dot product at 1 keeps a rounding excess from turning acos into NaN.
TEST(EnemyMarksmenSpread, DefaultsStayWithinATenthOfADegree) {
  Random::Seed(3);
  const glm::vec3 forward(0, 0, -1);
  for (int i = 0; i < 500; ++i) {
    const glm::vec3 d = NPCAttack::SpreadDirection(forward, 1.0f, 0.1f, 0.1f);
    EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
    EXPECT_LE(glm::degrees(std::acos(std::min(1.0f, glm::dot(d, forward)))), 0.1f * std::sqrt(2.0f) + 1e-3f);
  }
}

// With s = 5 a pair drawn outside the circle of radius 5 is divided by s times its length and
// scaled by two fresh draws, so it lands within a fifth of a degree per axis.
TEST(EnemyMarksmenSpread, WidePairsOutsideTheCircleAreRescaled) {
  const float s = 5.0f;
  int rescaled = 0;
  int kept = 0;
  const glm::vec3 forward = glm::normalize(glm::vec3(0.3f, 0.1f, -1.0f));
  // The test works out the direction from its own draws, then seeds again so SpreadDirection gets
  // the same numbers. That ties the test to the draw order: a, b, and two more only for a pair
  // outside the circle.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Random::Seed(seed);
    float a = Random::Range(-s, s);
    float b = Random::Range(-s, s);
    const bool outside = a * a + b * b >= s * s;
    if (outside) {
      const float length = std::sqrt(a * a + b * b);
      const float u1 = Random::Range(-1.0f, 1.0f);
      const float u2 = Random::Range(-1.0f, 1.0f);
      // For a = b = 4 the squares sum to 32, above 25, and the length is about 5.66. Then 4 / (5 *
      // 5.66) is about 0.141, which u1 can only shrink or flip, so the result stays under 1 / s =
      // 0.2.
      a = a / (s * length) * u1;
      b = b / (s * length) * u2;
      EXPECT_LE(std::abs(a), 1.0f / s + 1e-5f);
    }
    (outside ? rescaled : kept) += 1;
    const glm::vec3 up(0, 1, 0);
    // The turn about up by b is applied first, then the tilt by a. The tilt axis comes from the
    // original forward, not the turned one, and swapping the two would give a different direction.
    const glm::vec3 expected = glm::angleAxis(glm::radians(a), glm::normalize(glm::cross(up, forward))) *
                               (glm::angleAxis(glm::radians(b), up) * forward);
    Random::Seed(seed);
    const glm::vec3 got = NPCAttack::SpreadDirection(forward, 10.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(got, expected), 0.0f, 1e-5f) << "seed " << seed;
  }
  // About a fifth of the square lies outside its circle, so 200 seeds should reach both branches
  // well over ten times. Without these checks one branch could go untested.
  EXPECT_GT(rescaled, 10);
  EXPECT_GT(kept, 10);
}

TEST(EnemyMarksmenSpread, ProjectileOffsetTurnsInItsOwnFrame) {
  const glm::vec3 east(1, 0, 0);
  // With no offset the rotation only carries the projectile's own forward, -Z, onto the direction
  // of the shot.
  const glm::quat plain = NPCAttack::ProjectileRotation(east, glm::vec3(0.0f));
  EXPECT_NEAR(glm::distance(plain * glm::vec3(0, 0, -1), east), 0.0f, 1e-5f);
  // A yaw of 90 degrees in its own frame turns an eastward shot north (-Z).
  const glm::quat turned = NPCAttack::ProjectileRotation(east, {0, 90, 0});
  EXPECT_NEAR(glm::distance(turned * glm::vec3(0, 0, -1), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
}

// A soldier held still (its brain switched off), aiming level at a spot 10 m ahead.
class EnemyMarksmenShot : public EnemyMarksmenWorld {
 protected:
  // One frame runs with the brain on before it is switched off, so that it can no longer move the
  // aim the tests set. Zero target eye height and zero inaccuracy then make a shot go exactly
  // where AimAt points.
  EnemyMarksmenShot() {
    GameObject* fxObject = world.Create("Effects");
    effects = fxObject->AddComponent<WeaponEffects>();
    npc = Spawn(NpcPrefabs::kSoldier, {0, 0, 0});
    brain = npc->GetComponent<NpcBrain>();
    attack = npc->GetComponent<NPCAttack>();
    Frame();
    brain->SetEnabled(false);
    brain->targetEyeHeight = 0.0f;
    attack->inaccuracy = 0.0f;
    attack->WeaponEffectsComponent = effects;
    AimAt({0, brain->eyeHeight, -10});
  }
  // FireOneShot takes its aim from this brain field, so writing it replaces the brain's own
  // sighting.
  void AimAt(const glm::vec3& point) { brain->lastVisibleTargetPosition = point; }
  // The box is centred on the constructor's default aim point, so a test can fire at it without
  // calling AimAt. The layer decides which of the shot's effects follow.
  GameObject* PlayerStandIn(int layer) {
    GameObject* target = Box("Target", {0, brain->eyeHeight, -10}, {1, 1, 0.5f}, layer);
    target->AddComponent<PlayerController>();
    return target;
  }

  WeaponEffects* effects = nullptr;
  GameObject* npc = nullptr;
  NpcBrain* brain = nullptr;
  NPCAttack* attack = nullptr;
};

// A hit on this layer posts one damage record and one indicator record, and draws a tracer but no
// impact. The loss lies between 10 and 20 and matches damageAmt, the amount the attack worked out
// for this shot.
TEST_F(EnemyMarksmenShot, ThePlayersLayerHurtsAndRaisesTheIndicatorWithoutAnImpact) {
  PlayerController* player = PlayerStandIn(PhysicsLayers::kPlayer)->GetComponent<PlayerController>();
  Frame();
  attack->FireOneShot();
  EXPECT_TRUE(attack->hitObject);
  EXPECT_GE(100.0f - player->hitPoints, 10.0f);
  EXPECT_LE(100.0f - player->hitPoints, 20.0f);
  EXPECT_FLOAT_EQ(100.0f - player->hitPoints, attack->damageAmt);
  EXPECT_EQ(player->lastAttacker.get(), npc);
  EXPECT_EQ(damagePosts, 1);
  EXPECT_EQ(indicatorPosts, 1);
  EXPECT_EQ(lastIndicatorSender, npc);
  EXPECT_EQ(effects->impactsShown(), 0);
  EXPECT_EQ(effects->tracersShown(), 1);
}

TEST_F(EnemyMarksmenShot, TheSecondColliderHurtsWithoutIndicatorOrImpact) {
  PlayerController* player = PlayerStandIn(PhysicsLayers::kPlayerSecondCollider)->GetComponent<PlayerController>();
  Frame();
  attack->FireOneShot();
  EXPECT_LT(player->hitPoints, 100.0f);
  EXPECT_EQ(damagePosts + indicatorPosts, 0);
  EXPECT_EQ(effects->impactsShown(), 0);
}

TEST_F(EnemyMarksmenShot, OtherLayersShowAnImpactAndHurtOnlyTheirReceivers) {
  struct Case {
    int layer;
    bool hurt;
  };
  const Case cases[] = {{PhysicsLayers::kWorld, true}, {5, false}};
  // Without this bit the shot would pass through the layer 5 pane and show no impact.
  brain->searchMask |= PhysicsLayers::Bit(5);  // a scene whose NPCs see a layer of its own
  for (const Case& c : cases) {
    GameObject* pane = Box("Pane", {0, brain->eyeHeight, -10}, {1, 1, 0.2f}, c.layer);
    Breakable* breakable = pane->AddComponent<Breakable>();
    breakable->hitPoints = 100.0f;
    // The impact counter runs on across the cases, so each one checks the increase and not the
    // total.
    const int impactsBefore = effects->impactsShown();
    attack->FireOneShot();
    EXPECT_EQ(effects->impactsShown(), impactsBefore + 1) << c.layer;
    EXPECT_EQ(breakable->hitPoints < 100.0f, c.hurt) << c.layer;
    // The next pane goes to the same spot, so this one has to be gone before the next shot or it
    // could take the hit.
    world.Destroy(pane);
    Frame();
  }
  EXPECT_EQ(damagePosts + indicatorPosts, 0);
}

TEST_F(EnemyMarksmenShot, AnotherNpcIsHurtAsABodyHit) {
  GameObject* other = NpcTemplates::Build(world, {}, MeshLibrary::DefaultHumanoid());
  other->transform().SetPosition({0, 0, -10});
  other->SetActive(true);
  Frame();
  AimAt({0, 1.3f, -10});  // the chest
  attack->FireOneShot();
  EXPECT_LT(other->GetComponent<NpcDamageReceiver>()->hitPoints, 100.0f);
  EXPECT_EQ(effects->impactsShown(), 1);
}

// The soldier faces -Z and the aim point lies a metre behind it, so the line crosses its own body.
// Its colliders are passed over: nothing is hit, yet the shot adds to shotsFired.
TEST_F(EnemyMarksmenShot, OwnCollidersAloneDamageNothingButTheShotStillCounts) {
  AimAt(npc->transform().position() + glm::vec3(0, 1.2f, 1.0f));  // behind its own back, through itself
  attack->FireOneShot();
  EXPECT_FALSE(attack->hitObject);
  EXPECT_EQ(attack->shotsFired, 1);
  EXPECT_GT(npc->GetComponent<NpcDamageReceiver>()->hitPoints, 99.0f);
}

// At 2 m the aim is the exact point, without the eye height or the inaccuracy. At 30 m both apply:
// from y = 0.9 the aim rises by 0.6 to 1.5, and the error of up to 0.5 per axis spreads it between
// 1.0 and 2.0.
TEST_F(EnemyMarksmenShot, CloseTargetsAreAimedAtExactlyFarOnesWithinTheInaccuracy) {
  attack->inaccuracy = 0.5f;
  brain->targetEyeHeight = 0.6f;
  const glm::vec3 near(0, 1.0f, -2.0f);
  AimAt(near);
  attack->FireOneShot();
  EXPECT_EQ(attack->targetPos, near);
  const glm::vec3 far(0, 0.9f, -30.0f);
  AimAt(far);
  for (int i = 0; i < 50; ++i) {
    attack->FireOneShot();
    const glm::vec3 offset = attack->targetPos - far - glm::vec3(0, 0.6f, 0);  // a standing player is aimed at higher
    EXPECT_LE(std::abs(offset.x), 0.5f);
    EXPECT_LE(std::abs(offset.y), 0.5f);
    EXPECT_LE(std::abs(offset.z), 0.5f);
  }
}

TEST_F(EnemyMarksmenShot, RunningHoldsFire) {
  Animator* animator = brain->animator();
  ASSERT_NE(animator, nullptr);
  animator->SetInteger("AnimState", 2);
  // Five tries over a second and a half show that the running state itself holds fire, not one
  // badly timed call.
  for (int i = 0; i < 5; ++i) {
    attack->Fire();
    Run(0.3f);
  }
  EXPECT_EQ(effects->tracersShown(), 0);
  animator->SetInteger("AnimState", 3);
  attack->Fire();
  // The tracer is there without another frame, so the first round leaves inside Fire() itself.
  EXPECT_EQ(effects->tracersShown(), 1);
}

// The random extra stays below randomShots: 3 + 4 fires three to six rounds, and 1 + 6 fires one
// to six. A burst set to 0 + 0 still fires one.
TEST_F(EnemyMarksmenShot, ABurstIsItsShotsPlusTheRandomExtra) {
  GameObject* target = PlayerStandIn(PhysicsLayers::kPlayer);
  attack->playerObj = target;
  brain->target = target;
  struct Case {
    int burstShots;
    int randomShots;
  };
  const Case cases[] = {{0, 0}, {3, 0}, {3, 4}, {1, 6}};
  for (const Case& c : cases) {
    attack->burstShots = c.burstShots;
    attack->randomShots = c.randomShots;
    const int before = effects->tracersShown();
    attack->Fire();
    // Two seconds let the longest burst end. Only then are doneShooting set and shotsFired back at
    // zero, ready for the next case.
    Run(2.0f);
    const int fired = effects->tracersShown() - before;
    EXPECT_EQ(fired, std::max(1, c.burstShots + attack->randShotsAmt)) << c.burstShots << " + " << c.randomShots;
    EXPECT_GE(attack->randShotsAmt, 0);
    EXPECT_LT(attack->randShotsAmt, std::max(1, c.randomShots));
    EXPECT_TRUE(attack->doneShooting);
    EXPECT_EQ(attack->shotsFired, 0);
  }
}

TEST_F(EnemyMarksmenShot, TheArsenalsMarkersSetTheDamageWhenEnabled) {
  EnemyRoster roster;
  roster.markerDamage = {100.0f, 15.0f, 18.0f, 25.0f, 28.0f, 29.0f, 30.0f, 33.0f};
  NpcPrefabs::Register(world, roster);
  // Objects that merely share a marker's name are not the arsenal's markers.
  world.Create("Sniper1");
  world.Create("Environ3");
  EXPECT_FLOAT_EQ(Spawn(NpcPrefabs::kSoldier, {4, 0, 0})->GetComponent<NPCAttack>()->damage, 10.0f);
  auto* arsenal = world.Create("Arsenal", nullptr, false)->AddComponent<PlayerWeapons>();
  // The markers are found through the arsenal's fields, so their object names do not matter, and
  // they count although the arsenal object is inactive. Environ3 beats Sniper1 for 25; had
  // Environ5 been active, its later row would have given 29.
  arsenal->Sniper1 = world.Create("Marker");
  arsenal->Environ3 = world.Create("Marker");
  arsenal->Environ5 = world.Create("Marker", nullptr, false);  // an inactive marker does not count
  GameObject* second = Spawn(NpcPrefabs::kSoldier, {5, 0, 0});
  EXPECT_FLOAT_EQ(second->GetComponent<NPCAttack>()->damage, 25.0f);
}

}  // namespace
