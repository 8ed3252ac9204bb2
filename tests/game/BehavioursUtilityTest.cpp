// The scene utilities: a trigger that arms another, the reload button and the general notifier.
#include <vector>

#include "behaviours/EdgeClimbTriggerActivate.h"
#include "behaviours/GeneralScript.h"
#include "behaviours/Reload.h"
#include "platform/physics/Physics.h"
#include "tests/game/BehavioursWorld.h"

namespace {

// ---------------------------------------------------------------- EdgeClimbTriggerActivate

class EdgeClimb : public BehavioursWorld {
 protected:
  // The edge's zone spans heights 0 to 2 and the climb zone 3 to 5, so a climber at height 1 can
  // touch the first and never the second. It starts at x = 6, clear of both, and the climb trigger
  // starts switched off so that arming it shows.
  EdgeClimb() {
    GameObject* edge = Object("Edge", {0, 1, 0});
    BoxCollider* zone = edge->AddComponent<BoxCollider>();
    zone->SetSize({2, 2, 2});
    zone->SetTrigger(true);
    arm = edge->AddComponent<EdgeClimbTriggerActivate>();

    climb = Object("ClimbZone", {0, 4, 0})->AddComponent<BoxCollider>();
    climb->SetSize({2, 2, 2});
    climb->SetTrigger(true);
    climb->SetEnabled(false);
    arm->triggerToActivate = climb;

    climber = Object("Climber", {6, 1, 0});
    climber->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
    climber->AddComponent<PhysicsBody>()->SetKinematic(true);
  }
  // Frames run after the move because the overlap is only noticed while the world steps; 0.1 s is
  // six of them.
  void MoveClimber(const glm::vec3& to) {
    climber->transform().SetPosition(to);
    Run(0.1);
  }

  EdgeClimbTriggerActivate* arm = nullptr;
  BoxCollider* climb = nullptr;
  GameObject* climber = nullptr;
};

TEST_F(EdgeClimb, EntryArmsTheClimbTriggerAndLeavingNeverDisarmsIt) {
  Run(0.1);
  EXPECT_FALSE(climb->enabled()) << "nothing has touched the edge yet";
  MoveClimber({0, 1, 0});
  EXPECT_TRUE(climb->enabled());
  MoveClimber({6, 1, 0});
  EXPECT_TRUE(climb->enabled());
}

TEST_F(EdgeClimb, EveryEntryArmsItAgain) {
  MoveClimber({0, 1, 0});
  // Done while the climber is still inside: the walk out that follows shows that neither staying
  // nor leaving arms it, only a fresh entry.
  climb->SetEnabled(false);  // something else switched it off meanwhile
  MoveClimber({6, 1, 0});
  EXPECT_FALSE(climb->enabled());
  MoveClimber({0, 1, 0});
  EXPECT_TRUE(climb->enabled());
}

TEST_F(EdgeClimb, WithoutATargetAnEntryDoesNothing) {
  arm->triggerToActivate.reset();
  // Capturing starts before the entry, so an error logged for the missing target would be caught.
  LogCapture log;
  MoveClimber({0, 1, 0});
  EXPECT_FALSE(log.HasErrors());
  EXPECT_FALSE(climb->enabled());
}

// ---------------------------------------------------------------- Reload

class ReloadScene : public BehavioursWorld {
 protected:
  ReloadScene() {
    // Each build of the scene is counted and brings its own Reload, so the count stands at 1 once
    // the constructor has loaded it.
    world.RegisterScene("Range", [this](World& w, Scene&) {
      ++builds;
      w.Create("Range")->AddComponent<Reload>();
    });
    world.RegisterScene("Overlay", [](World& w, Scene&) { w.Create("OverlayThing"); });
    world.LoadScene("Range");
  }
  Reload* Current() const { return world.FindByType<Reload>(); }

  int builds = 0;
};

TEST_F(ReloadScene, ReloadLevelBuildsTheActiveSceneAfresh) {
  const int firstLoad = world.activeScene()->handle();
  // A Ref, not a plain pointer: it reads as null once its object is destroyed, so it can still be
  // tested after the reload.
  Ref<Reload> old = Current();
  old->ReloadLevel();  // outside a frame the load happens at once, freeing the caller
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(old) << "the reloaded scene's objects are new ones";
  ASSERT_NE(world.activeScene(), nullptr);
  EXPECT_EQ(world.activeScene()->name(), "Range");
  // The name is the same after a reload, so the handle is what tells the new scene from the old.
  EXPECT_NE(world.activeScene()->handle(), firstLoad);
  EXPECT_EQ(world.FindAllByType<Reload>().size(), 1u);
}

TEST_F(ReloadScene, ByNameFromATimerAndWithAnAddedSceneOnTop) {
  world.LoadScene("Overlay", LoadMode::Additive);
  // The pending call belongs to an object the reload destroys, and the new Reload has none
  // waiting, so the half second holds one reload: builds goes from 1 to 2.
  Current()->Invoke("ReloadLevel", 0.2f);
  Run(0.5);
  EXPECT_EQ(builds, 2);
  ASSERT_EQ(world.sceneCount(), 1) << "a reload replaces every scene, as loading does";
  EXPECT_EQ(world.GetSceneAt(0).name(), "Range");
}

// ---------------------------------------------------------------- GeneralScript

class Notifier : public BehavioursWorld {
 protected:
  Notifier() {
    // Created inactive, so a test can set flags and waits before SetActive(true) sets the script
    // going.
    holder = world.Create("Notifier", nullptr, false);
    script = holder->AddComponent<GeneralScript>();
    script->sequenceEvents.AddListener([this] { sequence.push_back(Time::time()); });
    script->onEnableEvents.AddListener([this] { enabled.push_back(Time::time()); });
    script->onDisableEvents.AddListener([this] { disabled.push_back(Time::time()); });
  }
  static constexpr double kStep = 1.0 / 60.0;

  GameObject* holder = nullptr;
  GeneralScript* script = nullptr;
  std::vector<float> sequence;
  std::vector<float> enabled;
  std::vector<float> disabled;
};

TEST_F(Notifier, LoopedSequenceRaisesTwiceFifthOfASecondApartEveryThreeAndAHalfSeconds) {
  script->executeLoopedSequence = true;
  holder->SetActive(true);
  // Raises fall near 0.02, 0.22, 3.42, 3.62, 6.82 and 7.02 s. Even with every gap at its longest
  // the sixth comes by about 7.13 s, and a seventh is not due until after 10 s.
  Run(7.2, kStep);
  ASSERT_EQ(sequence.size(), 6u);
  EXPECT_NEAR(sequence.front(), kStep, 1e-4) << "it waits one frame before the first raise";
  // Each wait ends on the first frame at or after its time, so a gap may run up to a frame
  // long per wait in it.
  const std::vector<float> gaps = {0.2f, 3.2f, 0.2f, 3.2f, 0.2f};
  for (size_t i = 0; i < gaps.size(); ++i) {
    const float gap = sequence[i + 1] - sequence[i];
    EXPECT_GE(gap, gaps[i] - 1e-4f) << "gap " << i;
    EXPECT_LE(gap, gaps[i] + 2 * kStep + 1e-4f) << "gap " << i;
  }
}

TEST_F(Notifier, LoopedSequenceEndsAtTheNextRoundOnceDisabled) {
  script->executeLoopedSequence = true;
  holder->SetActive(true);
  // One second in, the first round's two raises are over and the long pause is running. The 8 s
  // after the switch-off would have room for two more rounds.
  Run(1.0, kStep);
  script->SetEnabled(false);
  Run(8.0, kStep);
  EXPECT_EQ(sequence.size(), 2u);
}

TEST_F(Notifier, EnablingAgainRestartsTheSequenceInsteadOfAddingASecond) {
  script->executeLoopedSequence = true;
  holder->SetActive(true);
  Run(1.0, kStep);
  // No frame runs between the two calls. An old sequence left alive would raise again near 3.42 s,
  // inside the 4 s played, and make more than four; the restarted one is next due near 4.4 s.
  script->SetEnabled(false);
  script->SetEnabled(true);
  Run(3.0, kStep);
  ASSERT_EQ(sequence.size(), 4u);
  // Both first raises come one frame after their enabling, so they lie as far apart as the
  // enablings: the 1 s run.
  EXPECT_NEAR(sequence[2] - sequence[0], 1.0f, kStep + 1e-4);
  EXPECT_NEAR(sequence[3] - sequence[2], 0.2f, kStep + 1e-4);
}

TEST_F(Notifier, SequenceWaitsForItsFlagAndTheCountSetsTheRaisesPerRound) {
  holder->SetActive(true);
  Run(4.0, kStep);
  EXPECT_TRUE(sequence.empty());

  script->executeLoopedSequence = true;
  // A count of 3 gives four raises in the round, one more than the number set.
  script->sequenceCycle = 3;
  script->sequenceWait = 0.1f;
  // Switching off and on starts a new sequence, which reads the values just set.
  script->SetEnabled(false);
  script->SetEnabled(true);
  Run(1.0, kStep);
  EXPECT_EQ(sequence.size(), 4u);
}

TEST_F(Notifier, EnableAndDisableNotificationsComeAfterTheirWaits) {
  script->onEnableWait = 0.5f;
  script->onDisableWait = 1.0f;
  holder->SetActive(true);
  Run(0.4, kStep);
  EXPECT_TRUE(enabled.empty());
  Run(0.2, kStep);
  ASSERT_EQ(enabled.size(), 1u);
  EXPECT_NEAR(enabled[0], 0.5f, kStep + 1e-4);

  holder->SetActive(false);  // the raise still comes while the object is switched off
  // The disable wait is measured from here, about 0.6 s on the clock, so its raise is due near 1.6
  // s, within the 1.5 s run.
  const float off = Time::time();
  Run(1.5, kStep);
  ASSERT_EQ(disabled.size(), 1u);
  EXPECT_NEAR(disabled[0] - off, 1.0f, kStep + 1e-4);
  EXPECT_EQ(enabled.size(), 1u);
}

}  // namespace
