// The walker: standing on terrain, falling, jumping, moving and its postures.
#include "KitScene.h"

namespace {

// Sets the player down on a floor or on sloping terrain, drives it through the scripted input and
// checks the walker's state, height and speed as simulated time passes. The ground is built first
// and the player spawned on or above it, because the helpers that read the walker and its height
// go through the spawned player. Frames then have to run before anything is read, since falling,
// settling and changes of posture take time. The later tests also watch the hooks through which a
// sprint or a camera toggle reaches the weapon in hand.
class WalkerTest : public KitScene {
 protected:
  // 40 m of terrain rising 0.25 m per metre along +X, its first corner at (-20, 0, -20).
  HeightFieldCollider* Slope(float base = 0.0f, float slope = 0.25f) {
    constexpr int kSamples = 21;
    constexpr float kCell = 2.0f;
    std::vector<float> heights;
    // Heights go in row by row and depend on the column alone, so the columns must run along X. At
    // x = 4 that is column 12: 0.25 * 2 * 12 = 6 m.
    for (int row = 0; row < kSamples; ++row)
      for (int column = 0; column < kSamples; ++column) heights.push_back(base + slope * kCell * static_cast<float>(column));
    GameObject* ground = world.Create("Terrain");
    ground->transform().SetPosition({-20, 0, -20});
    auto* field = ground->AddComponent<HeightFieldCollider>();
    field->SetHeights(kSamples, kSamples, std::move(heights), kCell);
    return field;
  }
  Walker* walker() { return player->gameObject().GetComponent<Walker>(); }
  float Height() { return player->transform().position().y; }
};

TEST_F(WalkerTest, GroundedOnAHeightField) {
  Slope();
  // At x = 4 the ground stands at 0.25 * (4 + 20) = 6 m.
  SpawnPlayer({4, 9, 0});
  Frame();
  EXPECT_FALSE(walker()->grounded);  // three metres of air below the feet
  ASSERT_TRUE(RunUntil([&] { return walker()->grounded; }, 3.0f));
  // Half a second more shows that the walker rests on the slope and does not merely touch it for
  // one frame.
  Run(0.5f);
  EXPECT_TRUE(walker()->grounded);
  EXPECT_NEAR(Height(), 6.0f, 0.15f);
}

TEST_F(WalkerTest, JumpLeavesTheGroundAndLandsAgain) {
  Floor();
  SpawnPlayer();
  // The walker has to settle first, because a jump is refused while it is off the ground.
  Run(0.5f);
  ASSERT_TRUE(walker()->grounded);
  Script()->Jump();
  float highest = 0.0f;
  bool leftGround = false;
  for (int i = 0; i < 100; ++i) {
    Frame();
    highest = std::max(highest, Height());
    // The flag latches: the walker is down again by the end of the loop, so only a check on each
    // frame can catch the flight.
    leftGround = leftGround || !walker()->grounded;
  }
  EXPECT_TRUE(leftGround);
  EXPECT_GT(highest, 0.7f);  // v^2 / 2g with 4.6 m/s is about 1.08 m
  EXPECT_LT(highest, 1.3f);
  EXPECT_TRUE(walker()->grounded);
  EXPECT_FALSE(walker()->jumping);
}

TEST_F(WalkerTest, NoJumpInTheAir) {
  Floor();
  SpawnPlayer({0, 6, 0});
  Frame();
  Script()->Jump();
  Run(0.3f);
  // After 0.3 s a plain fall has reached about -3 m/s. Had the jump been taken at 4.6 m/s, the
  // body would still be rising at about 1.7 m/s.
  EXPECT_LT(walker()->body()->velocity().y, 0.0f);
}

struct PaceCase {
  const char* what;
  bool sprint;
  bool crouch;
  float speed;  // metres per second reached
};

class PaceTest : public WalkerTest, public testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, SpeedOfEachPosture) {
  const PaceCase c = GetParam();
  Floor();
  SpawnPlayer();
  Run(0.3f);
  if (c.crouch) Script()->Crouch();
  if (c.sprint) Script()->Sprint(true);
  Script()->Move({0, 1});
  // The first second lets the walker reach its pace. The distance covered in the next one is then
  // the speed in metres per second.
  Run(1.0f);
  const glm::vec3 before = player->transform().position();
  Run(1.0f);
  const float covered = glm::distance(player->transform().position(), before);
  EXPECT_NEAR(covered, c.speed, 0.15f) << c.what;
  // Crouching wins over sprinting: with both requested, the sprint stays inactive and the pace is
  // that of a crouch.
  EXPECT_EQ(walker()->sprintActive, c.sprint && !c.crouch) << c.what;
  EXPECT_LT(player->transform().position().z, before.z) << "forward is -Z";
}

INSTANTIATE_TEST_SUITE_P(Postures, PaceTest,
                         testing::Values(PaceCase{"walk", false, false, 4.0f}, PaceCase{"sprint", true, false, 7.0f},
                                         PaceCase{"crouch", false, true, 2.0f},
                                         PaceCase{"crouched sprint stays a crouch", true, true, 2.0f}));

TEST_F(WalkerTest, CrouchLowersTheCapsuleAndTheEyes) {
  Floor();
  SpawnPlayer();
  Run(0.3f);
  Script()->Crouch();
  Run(1.0f);
  EXPECT_TRUE(walker()->crouched);
  EXPECT_FLOAT_EQ(walker()->capsule()->height(), walker()->crouchHeight);
  EXPECT_NEAR(walker()->eyeHeight, walker()->crouchEyeHeight, 0.02f);
  Script()->Jump();  // a jump out of a crouch stands up first
  Run(1.0f);
  EXPECT_FALSE(walker()->crouched);
  EXPECT_NEAR(walker()->eyeHeight, walker()->standEyeHeight, 0.02f);
}

}  // namespace

namespace {

TEST_F(WalkerTest, SprintSendsTheWeaponToItsSprintPoseAndTellsTheArsenal) {
  Floor();
  SpawnPlayer();
  Run(0.3f);
  std::vector<float> changes;
  hooks().sprintPoseChanged.Set(this, [&](float t) { changes.push_back(t); });
  WeaponController* rifle = player->weaponController.get();
  Script()->Sprint(true);
  Script()->Move({0, 1});
  Run(0.3f);
  EXPECT_TRUE(rifle->sprintState);
  Script()->Sprint(false);
  Run(0.3f);
  EXPECT_FALSE(rifle->sprintState);
  // One call on entering the sprint and one on leaving it. A hook called on every frame would give
  // far more than two.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_LT(changes[0], changes[1]);
}

TEST_F(WalkerTest, TheCameraToggleCancelsTheHandsAndMovesTheView) {
  Floor();
  SpawnPlayer();
  Run(0.3f);
  int cancelled = 0;
  hooks().actionsCancelled.Set(this, [&](float) { ++cancelled; });
  WeaponController* rifle = player->weaponController.get();
  // With a single round left the clip has room, so there is a reload under way for the toggle to
  // cancel.
  rifle->SetBulletsLeft(1);
  rifle->StartReload();
  input->PressKey(Key::V);
  Run(0.3f);
  auto* cam = player->cameraControl.get();
  EXPECT_TRUE(cam->thirdPerson);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(rifle->reloading());
  EXPECT_GT(cam->transform().localPosition().z, 1.0f);  // behind the eyes
}

}  // namespace
