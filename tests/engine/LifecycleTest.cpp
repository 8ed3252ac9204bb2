/*
 * Checks which calls components receive, and in what order, as objects are created, switched on
 * and off and destroyed, and what handles, lookups, prefabs and world systems answer meanwhile.
 * Most tests attach a Recorder, which writes its calls to a Journal, and compare the joined text
 * with the expected order. Creation, enabling and disabling by activation are reported at once,
 * while start and frame calls need a Step. A destroyed object is only marked at first; its last
 * calls come at the end of the frame or when the world is torn down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Recorder.h"

namespace {

// The act runs after the component is attached and before the single frame. An empty expected text
// means that the component gets no call at all.
struct LifecycleCase {
  const char* name;
  bool startActive;                                   // the object's flag at creation
  std::function<void(World&, GameObject&, Component&)> act;
  const char* expected;                               // calls in order, after one frame
};

class LifecycleOrder : public testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, ProducesExactlyTheExpectedCalls) {
  const LifecycleCase& c = GetParam();
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  GameObject* object = world.Create("thing", nullptr, c.startActive);
  // On an active object the created and enabled calls are made in here, ahead of the act; on an
  // inactive one they wait for activation. The empty label leaves the call names without a prefix.
  Component* recorder = object->AddComponent<Recorder>(journal, "");
  c.act(world, *object, *recorder);
  Step(world);
  // The whole text is compared, so an extra or repeated call fails as surely as a missing one.
  EXPECT_EQ(journal.Joined(), c.expected);
}

// In the destroy rows started never appears: the object is marked before the frame in which it
// would have started, and goes at the end of that frame.
const LifecycleCase kLifecycleCases[] = {
    {"active", true, [](World&, GameObject&, Component&) {}, "created enabled started"},
    {"inactive_stays_unborn", false, [](World&, GameObject&, Component&) {}, ""},
    {"inactive_then_activated", false, [](World&, GameObject& o, Component&) { o.SetActive(true); },
     "created enabled started"},
    {"deactivate", true, [](World&, GameObject& o, Component&) { o.SetActive(false); }, "created enabled disabled"},
    {"deactivate_reactivate", true,
     [](World&, GameObject& o, Component&) {
       // No frame has run yet, so the start is still owed. It is given once, after the second
       // enabling, not once for each enabling.
       o.SetActive(false);
       o.SetActive(true);
     },
     "created enabled disabled enabled started"},
    {"disable_component", true, [](World&, GameObject&, Component& c) { c.SetEnabled(false); }, "created enabled disabled"},
    {"disabled_while_inactive_then_activated", false,
     [](World&, GameObject& o, Component& c) {
       // Switching off a component that has not been created makes no call. Activating the object
       // then creates it, but it is neither enabled nor started while its own flag is off.
       c.SetEnabled(false);
       o.SetActive(true);
     },
     "created"},
    {"destroy", true, [](World& w, GameObject& o, Component&) { w.Destroy(&o); }, "created enabled disabled destroyed"},
    {"destroy_never_activated", false, [](World& w, GameObject& o, Component&) { w.Destroy(&o); }, ""},
    {"destroy_component", true, [](World& w, GameObject&, Component& c) { w.Destroy(&c); },
     "created enabled disabled destroyed"},
    {"destroy_inactive_after_life", true,
     [](World& w, GameObject& o, Component&) {
       // The component is disabled here, so destroying it adds only the destroyed call, not a
       // second disabled.
       o.SetActive(false);
       w.Destroy(&o);
     },
     "created enabled disabled destroyed"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, LifecycleOrder, testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, FrameCallsFollowStartAndStopWhileInactive) {
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  GameObject* object = world.Create("thing");
  auto* r = object->AddComponent<Recorder>(journal, "");
  // Frame calls are written only on request, which keeps them out of the other tests' expected
  // texts.
  r->recordFrames = true;
  Step(world);
  EXPECT_EQ(journal.Joined(), "created enabled started frame after");
  journal.Clear();
  object->SetActive(false);
  // The disabled call came from SetActive already; this frame must add nothing to it.
  Step(world);
  EXPECT_EQ(journal.Joined(), "disabled");
}

TEST(Lifecycle, ParentDeactivationReachesChildrenAndActivationSkipsInactiveChildren) {
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  GameObject* parent = world.Create("parent");
  GameObject* child = world.Create("child", &parent->transform());
  // Its own flag is off, so it stays inactive whatever the parent does, and no h entry may appear
  // in either text below.
  GameObject* hidden = world.Create("hidden", &parent->transform(), false);
  parent->AddComponent<Recorder>(journal, "p");
  child->AddComponent<Recorder>(journal, "c");
  hidden->AddComponent<Recorder>(journal, "h");
  journal.Clear();
  parent->SetActive(false);
  // Switching off reaches the parent before its child, and without a Step. Destruction goes the
  // other way round, child first.
  EXPECT_EQ(journal.Joined(), "p.disabled c.disabled");
  journal.Clear();
  parent->SetActive(true);
  EXPECT_EQ(journal.Joined(), "p.enabled c.enabled");
  EXPECT_FALSE(hidden->activeInHierarchy());
}

TEST(Lifecycle, BatchHoldsCreationUntilFieldsAreSet) {
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  struct Configured : Component {
    int value = 0;
    // The start value tells the failures apart: -1 would mean that creation never ran, 0 that it
    // ran before value was set.
    int seenAtCreation = -1;
    void OnCreated() override { seenAtCreation = value; }
  };
  Configured* c = nullptr;
  {
    // While the batch is open the created call is held back, though the object is active. Closing
    // the scope makes it, so fields set inside are seen by OnCreated.
    LifecycleBatch batch(world);
    c = world.Create("x")->AddComponent<Configured>();
    c->value = 7;
    EXPECT_FALSE(c->created());
  }
  EXPECT_EQ(c->seenAtCreation, 7);
}

TEST(Handles, ReadEmptyOnlyAfterTheEndOfTheFrame) {
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  GameObject* object = world.Create("thing");
  Ref<GameObject> objectRef(object);
  Ref<Recorder> componentRef(object->AddComponent<Recorder>(journal, ""));
  world.Destroy(object);
  // Until the frame ends the handle still leads to the object, so code that must not use a doomed
  // object has to ask destroying() as well.
  EXPECT_TRUE(objectRef) << "destruction is deferred to the end of the frame";
  EXPECT_TRUE(objectRef->destroying());
  Step(world);
  EXPECT_FALSE(objectRef);
  // The component was not destroyed by name; its handle empties because its object went.
  EXPECT_FALSE(componentRef);
  // A new object in the freed slot must not revive the old handle.
  GameObject* reused = world.Create("other");
  EXPECT_FALSE(objectRef);
  EXPECT_TRUE(Ref<GameObject>(reused));
}

TEST(Destruction, WhileIteratingFramesIsSafeAndSkipsTheDoomed) {
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  struct Killer : Component {
    std::vector<GameObject*> victims;
    void OnFrame() override {
      for (GameObject* v : victims) world().Destroy(v);
      // Adds objects and components while the world is going through its frame calls, so the lists
      // being walked may grow under it.
      for (int i = 0; i < 5; ++i) world().Create("spawned")->AddComponent<Component>();
    }
  };
  // Created before the victims, so its frame call comes before theirs. That is what lets it mark
  // them in time for their frame calls to be skipped.
  auto* killer = world.Create("killer")->AddComponent<Killer>();
  std::vector<Recorder*> victims;
  for (int i = 0; i < 3; ++i) {
    GameObject* v = world.Create("victim" + std::to_string(i));
    auto* r = v->AddComponent<Recorder>(journal, "v" + std::to_string(i));
    r->recordFrames = true;
    killer->victims.push_back(v);
  }
  journal.Clear();
  Step(world);
  // Started before the killer ran, but no frame call once marked.
  EXPECT_EQ(journal.Joined(), "v0.started v1.started v2.started v0.disabled v0.destroyed v1.disabled v1.destroyed v2.disabled v2.destroyed");
  // The victims went at the end of that frame, and the killer would otherwise pass their old
  // pointers to Destroy again in the next one.
  killer->victims.clear();
  EXPECT_EQ(world.FindAllByType<Recorder>().size(), 0u);
  Step(world, 3);
  // The killer itself plus five spawned objects in each of 1 + 3 frames: 21.
  EXPECT_EQ(world.objectCount(), 1u + 5u * 4u);
}

TEST(Destruction, DelayedDestroyWaitsForGameTime) {
  World world;
  GameObject* object = world.Create("thing");
  Ref<GameObject> ref(object);
  world.Destroy(object, 0.5f);
  // At 1/60 s a frame, 29 frames make about 0.483 s, short of the delay, and two more make about
  // 0.517 s, past it. Frame 30 falls on the limit itself, where rounding could decide, so it is
  // not checked.
  Step(world, 29);
  EXPECT_TRUE(ref);
  Step(world, 2);
  EXPECT_FALSE(ref);
}

TEST(Destruction, DestroyingAParentTakesItsChildrenChildrenFirst) {
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  GameObject* parent = world.Create("parent");
  GameObject* child = world.Create("child", &parent->transform());
  parent->AddComponent<Recorder>(journal, "p");
  child->AddComponent<Recorder>(journal, "c");
  Step(world);
  journal.Clear();
  world.Destroy(parent);
  Step(world);
  // Each object gets its disabled and destroyed calls together before the next one's turn, so a
  // parent still exists while its children go.
  EXPECT_EQ(journal.Joined(), "c.disabled c.destroyed p.disabled p.destroyed");
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Destruction, TearingDownTheWorldGivesEveryCreatedComponentItsLastCalls) {
  Journal journal;
  {
    World world;
    GameObject* parent = world.Create("parent");
    world.Create("child", &parent->transform())->AddComponent<Recorder>(journal, "c");
    // Never active, so never created, and therefore owed no last calls: no u entry may appear.
    world.Create("unborn", nullptr, false)->AddComponent<Recorder>(journal, "u");
    parent->AddComponent<Recorder>(journal, "p");
    // Teardown must not wait for this delay, nor may the pending request lead to a second set of
    // calls.
    world.Destroy(parent, 10.0f);  // still waiting when the world goes
    journal.Clear();
  }
  EXPECT_EQ(journal.Joined(), "c.disabled c.destroyed p.disabled p.destroyed");
}

TEST(Find, ByTagAndByTypeSeeOnlyLiveActiveObjects) {
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  GameObject* a = world.Create("a");
  a->tag = "Enemy";
  GameObject* b = world.Create("b", nullptr, false);
  b->tag = "Enemy";
  b->AddComponent<Recorder>(journal, "");
  EXPECT_EQ(world.FindWithTag("Enemy"), a);
  EXPECT_EQ(world.FindAllWithTag("Enemy").size(), 1u);
  // The recorder exists, but its object is inactive. Passing true, as below, includes such
  // components.
  EXPECT_EQ(world.FindByType<Recorder>(), nullptr);
  EXPECT_NE(world.FindByType<Recorder>(true), nullptr);
  // There is no Step after this: a marked object drops out of lookups at once, though its handles
  // stay filled until the frame ends.
  world.Destroy(a);
  EXPECT_EQ(world.FindWithTag("Enemy"), nullptr);
}

// Classes to look components up by: a base, two kinds of it, and a second base on one of them
// that does not come first (its part does not start where the component does).
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Labelled {
  virtual ~Labelled() = default;
  std::string label = "label";
};
struct Sign : Square, Labelled {};

TEST(Find, ByTypeKeepsUpWithComponentsAddedAndDestroyedAfterTheFirstLookUp) {
  World world;
  // Asking first matters: an empty answer remembered from here must not hide the components
  // attached later.
  EXPECT_TRUE(world.FindAllByType<Shape>().empty()) << "asked for before there is any component";
  GameObject* a = world.Create("a");
  Round* round = a->AddComponent<Round>();
  Sign* sign = a->AddComponent<Sign>();
  GameObject* b = world.Create("b");
  Square* square = b->AddComponent<Square>();
  // The order is that of attachment across objects, and a lookup by base finds each derived kind:
  // Sign counts as a Shape through Square.
  EXPECT_EQ(world.FindAllByType<Shape>(), (std::vector<Shape*>{round, sign, square})) << "in the order they were attached";
  EXPECT_EQ(world.FindAllByType<Square>(), (std::vector<Square*>{sign, square}));
  EXPECT_EQ(world.FindByType<Round>(), round);
  // Fatal on a mismatch, because the next line reads through the pointer that is found.
  ASSERT_EQ(world.FindAllByType<Labelled>(), (std::vector<Labelled*>{sign}));
  EXPECT_EQ(world.FindByType<Labelled>()->label, "label") << "the second base's part, not the component's start";
  // The cast moves the pointer from the start of the Sign to its Labelled part, and GetComponent
  // has to make the same adjustment.
  EXPECT_EQ(a->GetComponent<Labelled>(), static_cast<Labelled*>(sign));
  EXPECT_EQ(b->GetComponent<Round>(), nullptr);

  world.Destroy(a);
  // The frame's end removes the object along with its Round and Sign, so only the Square on the
  // other object is left.
  Step(world);
  EXPECT_EQ(world.FindAllByType<Shape>(), (std::vector<Shape*>{square}));
  EXPECT_EQ(world.FindByType<Labelled>(), nullptr);
  Round* later = b->AddComponent<Round>();
  EXPECT_EQ(world.FindAllByType<Shape>(), (std::vector<Shape*>{square, later}));
  b->SetActive(false);
  EXPECT_TRUE(world.FindAllByType<Shape>().empty());
  // With its object inactive a component is hidden from the plain lookup but not lost; both come
  // back when inactive ones are asked for.
  EXPECT_EQ(world.FindAllByType<Shape>(true).size(), 2u);
}

// Overrides one frame call only, and counts it; the world drops the other two for it.
struct FrameCounter : Component {
  void OnFrame() override { ++frames; }
  int frames = 0;
};
// Inherits the OnFrame override and adds one of its own, so it must receive both kinds of call.
struct StepCounter : FrameCounter {
  void OnFixedStep() override { ++steps; }
  int steps = 0;
};

TEST(Lifecycle, FrameCallsReachWhatEachClassOverridesFrameAfterFrame) {
  Journal journal;
  World world;
  GameObject* o = world.Create("o");
  auto* frames = o->AddComponent<FrameCounter>();
  auto* steps = o->AddComponent<StepCounter>();
  auto* recorder = o->AddComponent<Recorder>(journal, "");
  recorder->recordFrames = true;
  // Each frame lasts exactly one fixed step, so three frames run three steps. The first comes
  // before the components have started and is not delivered, which leaves two.
  Step(world, 3, Time::fixedDeltaTime());  // one fixed step a frame
  EXPECT_EQ(frames->frames, 3);
  EXPECT_EQ(steps->frames, 3) << "an override in a base class counts";
  EXPECT_EQ(steps->steps, 2) << "the first frame's step comes before the start";
  journal.Clear();
  Step(world, 2);
  EXPECT_EQ(journal.Joined(), "frame after frame after");
  EXPECT_EQ(frames->frames, 5);
}

TEST(Prefabs, BuildInactiveTreesThatComeAliveOnActivation) {
  Journal journal;  // outlives the world, which writes to it as it goes
  World world;
  // Only the root is inactive. The lid's own flag is on, but the root holds it back, so building
  // the tree makes no calls.
  world.RegisterPrefab("Crate", [&journal](World& w) {
    GameObject* root = w.Create("Crate", nullptr, false);
    w.Create("Lid", &root->transform())->AddComponent<Recorder>(journal, "lid");
    return root;
  });
  GameObject* crate = world.Instantiate("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_FALSE(crate->activeSelf());
  EXPECT_EQ(journal.Joined(), "");
  crate->SetActive(true);
  // Activating the root creates and enables the lid at once; started is absent because no frame
  // has run.
  EXPECT_EQ(journal.Joined(), "lid.created lid.enabled");
  EXPECT_EQ(crate->transform().Find("Lid")->gameObject().name, "Lid");
  LogCapture log;
  // An unknown name gives null and an error in the log, so callers have to check the result.
  EXPECT_EQ(world.Instantiate("Missing"), nullptr);
  EXPECT_TRUE(log.HasErrors());
}

}  // namespace

namespace {
struct Mixer : WorldSystem {};
struct LoudMixer : Mixer {};
struct Clock : WorldSystem {
  // A system that asks for another while the world is taken down finds it alive or not at all.
  explicit Clock(World& w) : world(w) {}
  // Runs while the world is being taken down, and asks it for a system that may already be gone.
  ~Clock() override { mixerAtEnd = world.system<Mixer>() != nullptr; }
  World& world;
  // Static, so it can be read once the clock is gone. It begins as true, so a false shows that the
  // destructor ran and found no mixer.
  static inline bool mixerAtEnd = true;
};

TEST(WorldSystems, FoundByTypeOrBaseAndFoundAgainOnceAnotherIsAdded) {
  World world;
  EXPECT_EQ(world.system<Mixer>(), nullptr) << "none yet";
  auto loud = std::make_unique<LoudMixer>();
  // Noted before ownership moves into the world, for comparison with what the lookups return.
  LoudMixer* added = loud.get();
  world.AddSystem(std::move(loud));
  EXPECT_EQ(world.system<Mixer>(), added) << "an earlier miss is not kept";
  EXPECT_EQ(world.system<LoudMixer>(), added);
  world.AddSystem(std::make_unique<Mixer>());
  // The new system is an exact match for Mixer, but the LoudMixer added earlier still wins: order
  // decides, not closeness of type.
  EXPECT_EQ(world.system<Mixer>(), added) << "the first added still answers";
  EXPECT_EQ(world.system<Clock>(), nullptr);
}

TEST(WorldSystems, ASystemTakenDownAfterAnotherNoLongerFindsIt) {
  {
    World world;
    world.AddSystem(std::make_unique<Mixer>());
    // Added second and so taken down second, which means that its destructor asks for the mixer
    // after the mixer has gone.
    world.AddSystem(std::make_unique<Clock>(world));
    ASSERT_NE(world.system<Mixer>(), nullptr);  // the answer is kept from here on
  }
  EXPECT_FALSE(Clock::mixerAtEnd) << "the mixer, taken down first, is not handed out";
}
}  // namespace
