// Animators follow their transitions: a trigger fires one transition and is used up, integers
// choose standing states, one-off states return when done, events are raised as playback
// passes them, and cross-fades blend the bones. Clip players play by name without rewinding.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ProceduralPoses.h"
#include "tests/ui/UiWorld.h"

namespace {

// A one-bone rig whose states turn the bone to a fixed yaw, so the pose shows which state plays.
PoseFunction Yaw(float degrees) {
  return [degrees](float, float, Pose& p) { p.SetEuler(0, {0, degrees, 0}); };
}

class AnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    auto setup = std::make_shared<AnimatorSetup>();
    setup->bones = {"Arm"};
    setup->states = {{"Idle", Yaw(0), 1.0f, true, {{0.5f, "Breath"}}},
                     {"Shoot", Yaw(90), 0.5f, false, {{0.0f, "Muzzle"}, {0.8f, "Eject"}}},
                     {"Run", Yaw(-90), 1.0f, true, {}}};
    AnimTransition shoot{"", "Shoot", {AnimCondition::OnTrigger("Attack")}, -1.0f, 0.0f, false};
    AnimTransition back{"Shoot", "Idle", {}, 1.0f, 0.0f, false};
    AnimTransition run{"Idle", "Run", {AnimCondition::IntEquals("AnimState", 2)}, -1.0f, 0.2f, false};
    AnimTransition stop{"Run", "Idle", {AnimCondition::IntNotEquals("AnimState", 2)}, -1.0f, 0.0f, false};
    setup->transitions = {shoot, back, run, stop};
    body = w.world.Create("Npc");
    arm = w.world.Create("Arm", &body->transform());
    animator = body->AddComponent<Animator>(setup);
    animator->onEvent.AddListener([this](const std::string& e) { events.push_back(e); });
  }
  float ArmYaw() const {
    float y = Transform::ToEuler(arm->transform().localRotation()).y;
    return y > 180.0f ? y - 360.0f : y;
  }

  UiWorld w;
  GameObject* body = nullptr;
  GameObject* arm = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> events;
};

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsUsedUp) {
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetTrigger("Attack");
  animator->Advance(0.1f);
  EXPECT_TRUE(animator->IsInState("Shoot"));
  EXPECT_FALSE(animator->IsTriggerSet("Attack"));
  EXPECT_NEAR(ArmYaw(), 90.0f, 1e-3f);
  animator->Advance(0.6f);  // plays out and goes back
  EXPECT_TRUE(animator->IsInState("Idle"));
  for (int i = 0; i < 5; ++i) animator->Advance(0.1f);
  EXPECT_TRUE(animator->IsInState("Idle"));  // no second shot from the same trigger
}

TEST_F(AnimatorTest, TriggerNobodyListensForWaitsAndOneForTheCurrentStateIsAbsorbed) {
  animator->SetTrigger("Reload");  // no transition asks for it
  animator->Advance(0.1f);
  EXPECT_TRUE(animator->IsTriggerSet("Reload"));
  animator->SetTrigger("Attack");
  animator->Advance(0.1f);
  animator->SetTrigger("Attack");  // asked again while already shooting
  animator->Advance(0.1f);
  EXPECT_FALSE(animator->IsTriggerSet("Attack"));
  animator->Advance(0.5f);
  animator->Advance(0.1f);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, IntegersChooseStatesWithACrossFade) {
  animator->Advance(0.1f);
  animator->SetInteger("AnimState", 2);
  EXPECT_EQ(animator->GetInteger("AnimState"), 2);
  animator->Advance(0.0f);
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_TRUE(animator->inTransition());
  animator->Advance(0.1f);  // half of the 0.2 s fade from 0 to -90 degrees
  EXPECT_NEAR(ArmYaw(), -45.0f, 0.5f);
  animator->Advance(0.2f);
  EXPECT_FALSE(animator->inTransition());
  EXPECT_NEAR(ArmYaw(), -90.0f, 1e-3f);
  animator->SetInteger("AnimState", 0);
  animator->Advance(0.1f);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, EventsAreRaisedEachTimePlaybackPassesThem) {
  animator->Advance(0.4f);
  EXPECT_TRUE(events.empty());
  animator->Advance(0.2f);   // passes 0.5 of Idle
  animator->Advance(1.0f);   // and again on the next loop
  EXPECT_EQ(events, (std::vector<std::string>{"Breath", "Breath"}));
  events.clear();
  animator->SetTrigger("Attack");
  animator->Advance(0.01f);  // enters Shoot
  animator->Advance(0.01f);  // its start event
  animator->Advance(0.45f);  // past 0.8 of 0.5 s
  EXPECT_EQ(events, (std::vector<std::string>{"Muzzle", "Eject"}));
}

TEST_F(AnimatorTest, FollowsGameTimeAndStandsStillWhenPausedOrSwitchedOff) {
  animator->SetTrigger("Attack");
  w.Frame();
  EXPECT_TRUE(animator->IsInState("Shoot"));
  GameSpeed::SlowTo(0.0f);
  w.Frames(60);
  EXPECT_TRUE(animator->IsInState("Shoot"));
  GameSpeed::Restore();
  animator->SetEnabled(false);
  w.Frames(60);
  EXPECT_TRUE(animator->IsInState("Shoot"));
  animator->SetEnabled(true);
  w.Frames(60);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST(ProceduralSetupTest, ArsenalTriggersReachTheirWeaponStates) {
  UiWorld w;
  GameObject* weapon = w.world.Create("Sniper");
  Animator* a = weapon->AddComponent<Animator>(ProceduralPoses::WeaponSetup());
  const std::pair<const char*, const char*> cases[] = {
      {"Switch", "Switch"}, {"SwitchReverse", "Ready"}, {"SprintBack", "Sprint"}, {"IdleForward", "Neutral"},
      {"Ready", "Ready"},   {"Neutral", "Neutral"}};
  for (const auto& [trigger, state] : cases) {
    a->SetTrigger(trigger);
    a->Advance(0.01f);
    EXPECT_TRUE(a->IsInState(state)) << trigger << " gave " << a->currentStateName();
  }
  // A reload cut short by a switch sends both in one frame; the weapon must end up put away.
  a->SetTrigger("Neutral");
  a->SetTrigger("Switch");
  for (int i = 0; i < 10; ++i) a->Advance(0.05f);
  EXPECT_TRUE(a->IsInState("Switch"));

  GameObject* npc = w.world.Create("Zombie");
  Animator* body = npc->AddComponent<Animator>(ProceduralPoses::HumanoidSetup());
  body->SetInteger("AnimState", 3);
  body->SetTrigger("Attack");
  body->Advance(0.01f);
  EXPECT_TRUE(body->IsInState("Shoot"));
  for (int i = 0; i < 20; ++i) body->Advance(0.05f);
  EXPECT_TRUE(body->IsInState("Aim"));
  body->SetTrigger("Die");
  for (int i = 0; i < 40; ++i) body->Advance(0.05f);
  EXPECT_TRUE(body->IsInState("Death"));
}

TEST(ClipPlayerTest, PlaysByNameWithoutRewindingAndHoldsTheEndOfOneShotClips) {
  UiWorld w;
  GameObject* target = w.world.Create("PracticeTarget");
  GameObject* hips = w.world.Create("Hips", &target->transform());
  ClipPlayer* player = target->AddComponent<ClipPlayer>(ProceduralPoses::HumanBoneNames(), ProceduralPoses::HumanoidClips());
  EXPECT_FALSE(player->Play("Dance"));
  EXPECT_FALSE(player->isPlaying());
  ASSERT_TRUE(player->Play("Idle"));
  for (int i = 0; i < 30; ++i) {
    player->Play("Idle");  // as the target does every frame
    w.Frame();
  }
  EXPECT_NEAR(player->clipSeconds(), 0.5f, 1e-3f);
  player->Play("Death");
  EXPECT_TRUE(player->IsPlaying("Death"));
  w.Frames(120);
  const glm::quat fallen = hips->transform().localRotation();
  w.Frames(30);
  EXPECT_NEAR(glm::dot(fallen, hips->transform().localRotation()), 1.0f, 1e-5f);
  EXPECT_LT(glm::dot(fallen, glm::quat(1, 0, 0, 0)), 0.9f);  // it did fall
}

}  // namespace

// A pose keeps the turns it worked out for angles it is asked for again: whatever the order of
// asking, and however often two sets of angles share a place in what it keeps, each bone gets
// the very turn its angles give, bit for bit.
TEST(PoseTest, KeptTurnsAreTheTurnsOfTheirAnglesBitForBit) {
  std::vector<glm::vec3> angles = {{0, 0, 0}, {-0.0f, 0, 0}, {0, -0.0f, 0}, {90, 0, 0}, {-38, 25, 0}, {360, 0, 0}, {0, 0, 720}};
  Random::Seed(7);
  for (int i = 0; i < 3000; ++i) angles.push_back({Random::Range(-180.0f, 180.0f), Random::Range(-180.0f, 180.0f), Random::Range(-180.0f, 180.0f)});
  Pose pose(4);
  for (int pass = 0; pass < 3; ++pass)  // first worked out, then kept, then after others took their places
    for (size_t i = 0; i < angles.size(); ++i) {
      const size_t at = pass == 1 ? angles.size() - 1 - i : i;
      const int bone = static_cast<int>(at % 4);
      pose.SetEuler(bone, angles[at]);
      const glm::quat got = pose.Get(bone);
      const glm::quat want = Transform::FromEuler(angles[at]);
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "angles " << angles[at].x << "," << angles[at].y << "," << angles[at].z;
    }
}
