// The shooting range's practice target, shot by tap through the real input, camera and
// physics path.
#include <gtest/gtest.h>

#include "mission/Damager.h"
#include "mission/EnemyHealth.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ProceduralPoses.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace {

// Follows a tap from a mouse press, through the Damager on the camera, to the box 10 m ahead and
// on to the health and animation clip of its target. SetUp adds the systems first, then the
// objects, and ends with a frame so that they are running before the first tap.
class PracticeTarget : public testing::Test {
 protected:
  void SetUp() override {
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<PhysicsWorld>());
    GameObject* cameraObject = world.Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    damager = cameraObject->AddComponent<Damager>();

    GameObject* target = world.Create("Target");
    target->tag = "Enemy";
    target->transform().SetPosition({0, 0, -10});  // straight ahead of the camera
    target->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    target->AddComponent<ClipPlayer>(std::vector<std::string>{}, ProceduralPoses::HumanoidClips());
    health = target->AddComponent<EnemyHealth>();
    health->Health = 15;
    world.Frame(1.0 / 60);
  }
  // A left click at the centre of the 1280x720 view, as "Fire1" sees it.
  void TapCentre() {
    // Press and release each get a frame, so that the next tap is seen as a new press and not as a
    // button still held.
    auto* input = world.system<InputSystem>();
    input->PressMouse(MouseButton::Left, {640, 360});
    world.Frame(1.0 / 60);
    input->ReleaseMouse(MouseButton::Left, {640, 360});
    world.Frame(1.0 / 60);
  }
  std::string Clip() const { return world.Find("Target")->GetComponent<ClipPlayer>()->currentClip(); }

  World world;
  Damager* damager = nullptr;
  EnemyHealth* health = nullptr;
};

TEST_F(PracticeTarget, StandsAfterTheFirstHitAndFallsFromTheSecond) {
  EXPECT_EQ(Clip(), "Idle");
  TapCentre();
  // Each tap takes 10, so 15 goes to 5 and then to -5: health is not clamped at zero.
  EXPECT_EQ(health->Health, 5);
  EXPECT_EQ(Clip(), "Idle");
  TapCentre();
  EXPECT_EQ(health->Health, -5);
  EXPECT_EQ(Clip(), "Death");
  TapCentre();
  EXPECT_EQ(Clip(), "Death") << "stays down";
}

TEST_F(PracticeTarget, OnlyCollidersTaggedEnemyTakeDamage) {
  world.Find("Target")->tag = "Untagged";
  // The tap is the one that costs 10 in the test above, so the tag alone accounts for the
  // unchanged 15.
  TapCentre();
  EXPECT_EQ(health->Health, 15);
}

}  // namespace
