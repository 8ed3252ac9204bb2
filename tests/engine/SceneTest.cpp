/*
 * Checks how a world loads, stacks, replaces and refuses scenes. The fixture registers builder
 * functions by name, and loading a scene runs its builder, which creates the objects; recorders on
 * some of them write their lifecycle calls to a shared journal. Loads requested between frames are
 * checked right after the call, while those requested by a running component are checked after the
 * frame ends.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

namespace {

class Scenes : public testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene("Desert", [this](World& w, Scene&) {
      w.Create("dune")->AddComponent<Recorder>(journal, "dune");
    });
    world.RegisterScene("Campaign", [this](World& w, Scene&) {
      w.Create("waves")->AddComponent<Recorder>(journal, "waves");
    });
    world.RegisterScene("MainMenue", [](World& w, Scene&) { w.Create("menu"); });
  }
  // Lists names in index order, so comparing the result checks both which scenes are loaded and
  // their order.
  std::vector<std::string> LoadedNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < world.sceneCount(); ++i) names.push_back(world.GetSceneAt(i).name());
    return names;
  }
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
};

TEST_F(Scenes, AdditiveLoadsStackAndAreFoundByExactName) {
  world.LoadScene("Desert");
  world.LoadScene("Campaign", LoadMode::Additive);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Desert", "Campaign"}));
  EXPECT_EQ(world.activeScene()->name(), "Desert");
  EXPECT_TRUE(world.IsSceneLoaded("Campaign"));
  EXPECT_FALSE(world.IsSceneLoaded("campaign"));
  EXPECT_EQ(world.Find("waves")->scene()->name(), "Campaign");
}

TEST_F(Scenes, ReplacingLoadDestroysEverythingButSurvivors) {
  world.LoadScene("Desert");
  world.LoadScene("Campaign", LoadMode::Additive);
  GameObject* keeper = world.Create("sound pool");
  world.KeepAcrossLoads(keeper);
  GameObject* child = world.Create("source", &keeper->transform());
  // Drops the calls made while the scenes were set up, so the journal shows just the teardown.
  journal.Clear();
  world.LoadScene("MainMenue");
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"MainMenue"});
  EXPECT_EQ(journal.Joined(), "dune.disabled dune.destroyed waves.disabled waves.destroyed");
  EXPECT_EQ(world.Find("sound pool"), keeper);
  EXPECT_EQ(world.Find("source"), child);
  // The new menu object, the kept sound pool and its child, which survives through its parent.
  EXPECT_EQ(world.objectCount(), 3u);
}

// Thirty frames of 1/60 s give 0.5 s of level time. The load in frame 31 resets that to 0, while
// total time runs on to 31/60 s.
TEST_F(Scenes, LoadsDuringAFrameHappenAtItsEndAndResetLevelTime) {
  world.LoadScene("MainMenue");
  Step(world, 30);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5, 1e-4);
  struct Loader : Component {
    void OnFrame() override {
      if (!done) world().LoadScene("Desert");
      done = true;
      EXPECT_TRUE(world().IsSceneLoaded("MainMenue")) << "not yet: the caller is still running";
    }
    bool done = false;
  };
  world.Find("menu")->AddComponent<Loader>();
  Step(world);
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Desert"});
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-6);
  EXPECT_NEAR(Time::time(), 31.0 / 60, 1e-4);
}

TEST_F(Scenes, UnknownSceneIsRefusedWithAnErrorLine) {
  LogCapture log;
  EXPECT_FALSE(world.LoadScene("Atlantis"));
  EXPECT_TRUE(log.Contains("Atlantis"));
  EXPECT_EQ(world.sceneCount(), 0);
  EXPECT_EQ(world.missingScene(), "Atlantis");
}

// A scene that adds a missing mode scene from its first frame, as a level's environment does,
// leaves the name where the program looks for it after each frame.
TEST_F(Scenes, AMissingSceneAddedDuringAFrameIsRemembered) {
  LogCapture log;
  world.LoadScene("Desert");
  EXPECT_EQ(world.missingScene(), "");
  struct Adder : Component {
    void OnStarted() override { world().LoadScene("CoverShooterMode", LoadMode::Additive); }
  };
  world.Find("dune")->AddComponent<Adder>();
  Step(world);
  EXPECT_EQ(world.missingScene(), "CoverShooterMode");
  EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Desert"});
}

// The builder sets seen and value after AddComponent returns. OnCreated writes through seen, which
// would still be null if it ran inside AddComponent.
TEST_F(Scenes, BuilderObjectsAreCreatedAfterTheBuilderFinishes) {
  struct Reader : Component {
    int* seen = nullptr;
    int value = 0;
    void OnCreated() override { *seen = value; }
  };
  int seen = -1;
  world.RegisterScene("Configured", [&seen](World& w, Scene&) {
    auto* r = w.Create("r")->AddComponent<Reader>();
    r->seen = &seen;
    r->value = 42;
  });
  world.LoadScene("Configured");
  EXPECT_EQ(seen, 42);
}

}  // namespace
