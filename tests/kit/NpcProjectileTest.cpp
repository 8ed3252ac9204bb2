// Enemy projectiles: the look-ahead ray catches thin things at speed, the surface marker hook
// hears of the hit first, then the struck receiver takes the damage and the bullet goes back.
#include <gtest/gtest.h>

#include "NpcScene.h"
#include "platform/kit/EnemyProjectile.h"

namespace {

using NpcProjectile = NpcScene;

TEST_F(NpcProjectile, LooksAheadStrikesOnceAndLeaves) {
  HitRecorder* target = Target({0, 0, -40});
  GameObject* shooter = world.Create("Shooter");
  GameObject* object = world.Create("Bullet", nullptr, false);
  EnemyProjectile* bullet = object->AddComponent<EnemyProjectile>();
  object->transform().SetPosition({0, 1, 0});
  object->SetActive(true);
  bullet->speed = 600.0f;  // 10 m a frame: far more than the target is deep
  bullet->damage = 12.0f;
  bullet->damageSender = shooter;
  std::vector<std::string> order;
  bullet->impactMarker.Set(this, [&](const RayHit& hit, const glm::vec3&) {
    order.push_back(hit.gameObject().name);
    EXPECT_TRUE(target->hits.empty()) << "the marker hears of the hit before the damage";
    return true;
  });
  Run(0.5f);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_FLOAT_EQ(target->hits[0].damage, 12.0f);
  EXPECT_EQ(target->hits[0].attacker, shooter);
  EXPECT_FALSE(target->hits[0].fromPlayer);
  EXPECT_EQ(order, std::vector<std::string>{"Target"});
  EXPECT_FALSE(object->activeSelf()) << "back to its pool";
}

TEST_F(NpcProjectile, PassesThroughItsOwnNpcAndStopsAtItsRange) {
  GameObject* npc = Npc({0, 0, 0});
  Transform* muzzle = BoneRig::FindDescendant(npc->transform(), "Muzzle");
  ASSERT_NE(muzzle, nullptr);
  GameObject* object = world.Create("Bullet", nullptr, false);
  EnemyProjectile* bullet = object->AddComponent<EnemyProjectile>();
  object->SetActive(true);
  // Started behind the NPC and flying through it.
  object->transform().SetPosition({0, 1.3f, 2});
  bullet->damageSender = &muzzle->gameObject();
  bullet->maxDistance = 30.0f;
  Run(1.0f);
  EXPECT_GT(npc->GetComponent<NpcDamageReceiver>()->hitPoints, 99.0f);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_NEAR(bullet->travelled(), 30.0f, bullet->speed * kStep);
}

}  // namespace
