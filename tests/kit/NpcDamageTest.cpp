// The NPC damage receiver's one death: hooks in order, head kills, banners, ragdolls (and their
// rest once they lie still), and the hit-point floor below which hits are ignored.
#include <gtest/gtest.h>

#include "NpcScene.h"
#include "platform/physics/PhysicsBody.h"

namespace {

using NpcDamage = NpcScene;

TEST_F(NpcDamage, HeadKillTellsTheGameInOrderAndOnlyOnce) {
  GameObject* npc = Npc({0, 0, -10});
  HitZone* head = Zone(*npc, "Hips/Torso/Chest/Neck/Head");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->hitBodyType(), static_cast<int>(HitBodyType::Head));

  head->ReceiveDamage(PlayerHit(150.0f));
  head->ReceiveDamage(PlayerHit(150.0f));
  Zone(*npc, "Hips/Torso")->ReceiveDamage(PlayerHit(50.0f));

  const std::vector<std::string> expected{"enemyKilled", "onDeath", "headKill", "killBanner"};
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(lastKilled, &npc->transform());
  EXPECT_FALSE(NpcRegistry::Of(world).Contains(*npc->GetComponent<NpcBrain>()));
  EXPECT_EQ(npc->GetComponentInChildren<Animator>()->GetInteger("AnimState"), 5);
}

TEST_F(NpcDamage, WhoKilledAndWhereDecideHeadKillAndBanner) {
  struct Case {
    const char* zone;
    bool fromPlayer;
    bool ragdoll;
    int headKills;
    int banners;
  };
  const Case cases[] = {
      {"Hips/Torso", true, false, 0, 1},       // a body kill by the player
      {"Hips/Torso/Chest/Neck/Head", false, false, 1, 0},  // another NPC's head shot: no banner
      {"Hips/Torso/Chest/Neck/Head", true, true, 1, 0},    // a ragdoll falls without a banner
      {"Hips", true, false, 0, 1},             // the hips count as body
      {"Hips/UpperLegLeft/LowerLegLeft", true, false, 0, 1},  // a limb walks up to the hips' zone
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    calls.clear();
    NpcTemplateDesc desc;
    desc.ragdoll = c.ragdoll;
    GameObject* npc = Npc({x += 3.0f, 0, -10}, desc);
    Transform* part = npc->transform().Find(c.zone);
    ASSERT_NE(part, nullptr) << c.zone;
    DamageInfo hit = PlayerHit(500.0f);
    hit.fromPlayer = c.fromPlayer;
    // The weapons find the receiver on the struck part or above it.
    DamageReceiver* receiver = nullptr;
    for (Transform* t = part; t && !receiver; t = t->parent()) receiver = t->gameObject().GetComponent<DamageReceiver>();
    ASSERT_NE(receiver, nullptr) << c.zone;
    receiver->ReceiveDamage(hit);
    EXPECT_EQ(Count("onDeath"), 1) << c.zone;
    EXPECT_EQ(Count("headKill"), c.headKills) << c.zone;
    EXPECT_EQ(Count("killBanner"), c.banners) << c.zone;
  }
}

TEST_F(NpcDamage, HitsBelowOneHitPointAreIgnored) {
  struct Case {
    float hitPoints;
    float damage;
    float left;   // hit points after the hit
    int deaths;
  };
  const Case cases[] = {
      {100.0f, 30.0f, 70.0f, 0},
      {100.0f, 100.0f, 0.0f, 1},
      {100.0f, 99.5f, 0.5f, 1},   // left with less than 1 it is dead, not stuck half alive
      {0.5f, 30.0f, 0.5f, 0},     // already below 1: nothing happens
      {0.0f, 30.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    calls.clear();
    GameObject* npc = Npc({0, 0, -10});
    NpcDamageReceiver* receiver = npc->GetComponent<NpcDamageReceiver>();
    receiver->hitPoints = c.hitPoints;
    Zone(*npc, "Hips/Torso")->ReceiveDamage(PlayerHit(c.damage));
    EXPECT_FLOAT_EQ(receiver->hitPoints, c.left) << c.hitPoints << " - " << c.damage;
    EXPECT_EQ(Count("onDeath"), c.deaths) << c.hitPoints << " - " << c.damage;
    world.Destroy(npc);
    Frame();
  }
}

TEST_F(NpcDamage, RagdollLimbsFallUnderPhysics) {
  Floor();
  NpcTemplateDesc desc;
  desc.ragdoll = true;
  GameObject* npc = Npc({0, 0, -10}, desc);
  Frame();
  Transform* torso = npc->transform().Find("Hips/Torso");
  const float before = torso->position().y;
  Zone(*npc, "Hips/Torso")->ApplyDamage(500.0f, {0, 0, -1}, {0, 1.6f, 0}, nullptr, true, false, 20.0f);
  for (PhysicsBody* body : npc->GetComponentsInChildren<PhysicsBody>(true)) {
    EXPECT_TRUE(body->isActiveAndEnabled());
    EXPECT_FALSE(body->isKinematic());
  }
  Run(2.0f);
  EXPECT_LT(torso->position().y, before - 0.3f);
  EXPECT_EQ(Count("killBanner"), 0);
  // Once the limbs lie still they sleep, and the steps reuse their contacts with the floor.
  Run(6.0f);
  const std::vector<PhysicsBody*> limbs = npc->GetComponentsInChildren<PhysicsBody>(true);
  for (PhysicsBody* body : limbs) EXPECT_TRUE(body->IsSleeping()) << body->gameObject().name;
  const int reused = physics->restingPassesSaved();
  Run(1.0f);
  EXPECT_GE(physics->restingPassesSaved() - reused, static_cast<int>(limbs.size()) * 40);
}

TEST_F(NpcDamage, AHurtNpcTurnsOnThePlayer) {
  GameObject* p = SpawnPlayer({0, 0, 0}, false);
  GameObject* npc = Npc({0, 0, -60});
  NpcBrain* brain = npc->GetComponent<NpcBrain>();
  brain->sightRange = 10.0f;  // too far to have seen the player
  Frame();
  EXPECT_FALSE(brain->target);
  DamageInfo hit = PlayerHit(10.0f);
  hit.attacker = p;
  hit.attackerPosition = {0, 1.6f, 0};
  Zone(*npc, "Hips/Torso")->ReceiveDamage(hit);
  EXPECT_EQ(brain->target.get(), p);
}

}  // namespace
