// The scripted input source plays as a person would: it turns at a human speed towards a
// point, and its presses reach the weapons through the real input path.
#include <cmath>

#include "KitScene.h"

namespace {

class ScriptedInputTest : public KitScene {
 protected:
  ScriptedInputTest() {
    Floor();
    SpawnPlayer();
    look = player->gameObject().GetComponent<LookController>();
    Run(0.2f);
  }
  LookController* look = nullptr;
};

TEST_F(ScriptedInputTest, TurnsTowardATargetAndShootsIt) {
  // Off to the right and a little up: 60 degrees of turn.
  const glm::vec3 chest = {17.3f, 2.6f, -10.0f};
  HitRecorder* enemy = Target(chest - glm::vec3(0, 1.0f, 0), 1000.0f);
  ScriptedInput* script = Script();
  script->LookAt(chest);
  const float before = look->horizontalAngle;
  Run(0.1f);
  // No snap: a tenth of a second turns no more than a tenth of the turning speed.
  EXPECT_LE(look->horizontalAngle - before, script->turnSpeed * 0.1f + 1.0f);
  EXPECT_GT(look->horizontalAngle, before);
  ASSERT_TRUE(RunUntil([&] { return script->onTarget(); }, 3.0f));
  EXPECT_NEAR(look->horizontalAngle, 60.0f, 1.0f);
  EXPECT_GT(look->verticalAngle, 0.0f);
  WeaponController* rifle = Weapon(KitWeapon::KochMS590);
  ASSERT_EQ(player->weaponController.get(), rifle);
  Script()->Zoom(true);
  Run(0.6f);
  script->Fire();
  Run(0.2f);
  EXPECT_EQ(rifle->shotsFired(), 1);
  ASSERT_EQ(enemy->hits.size(), 1u);
  EXPECT_FLOAT_EQ(enemy->hits[0].damage, rifle->damage);
}

TEST_F(ScriptedInputTest, HoldsTheTriggerAndReloadsAndSwitches) {
  HitRecorder* enemy = Target({0, -2, -20}, 1e6f);
  enemy->gameObject().GetComponent<BoxCollider>()->SetSize({8, 8, 1});  // wide enough for the bloom
  Script()->SelectWeapon(static_cast<int>(KitWeapon::Carbine));
  Run(0.1f);
  WeaponController* rifle = Weapon(KitWeapon::Carbine);
  ASSERT_EQ(player->weaponController.get(), rifle);
  Script()->HoldFire(true);
  Run(0.5f);
  Script()->HoldFire(false);
  const int fired = rifle->shotsFired();
  EXPECT_GE(fired, 5);
  EXPECT_LE(fired, 6);
  EXPECT_EQ(static_cast<int>(enemy->hits.size()), fired);
  Script()->Reload();
  Run(0.1f);
  EXPECT_TRUE(rifle->reloading());
  Run(rifle->reloadTime + 0.1f);
  EXPECT_EQ(rifle->bulletsLeft(), rifle->bulletsPerClip);
  Script()->NextWeapon();
  Run(0.1f);
  EXPECT_EQ(player->weaponController.get(), Weapon(KitWeapon::KochMS590));
}

TEST_F(ScriptedInputTest, KeepsTurningPastTheBackAndAroundUpAndDown) {
  ScriptedInput* script = Script();
  struct Point {
    glm::vec3 at;
    float horizontal;  // degrees the view ends at
  };
  const Point points[] = {{{0, 1.6f, 10}, 180}, {{-10, 1.6f, 0}, -90}, {{0, 1.6f, -10}, 0}};
  for (const Point& p : points) {
    script->LookAt(p.at);
    ASSERT_TRUE(RunUntil([&] { return script->onTarget(); }, 4.0f)) << p.horizontal;
    EXPECT_NEAR(std::abs(std::remainder(look->horizontalAngle - p.horizontal, 360.0f)), 0.0f, 1.0f);
  }
  // Straight up is beyond the clamp: it gets as close as the view allows and stays there.
  script->LookAt({0, 100, -0.5f});
  Run(2.0f);
  EXPECT_FALSE(script->onTarget());
  EXPECT_NEAR(look->verticalAngle, look->maximumVertical, 0.01f);
}

}  // namespace
