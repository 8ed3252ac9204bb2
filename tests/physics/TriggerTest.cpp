// Triggers: entered once per overlap on both sides, nothing stopped, re-entry reported again,
// and no report without a body or for an ignored pair.
#include <cstring>
#include <functional>

#include "PhysicsScene.h"

namespace {

class TriggerZone : public PhysicsScene {
 protected:
  // The ground's top is at y = 0, and the zone stands on it, reaching 3 m up and 2 m to each side
  // of the origin. Neither has a body, so reports depend on what each test adds.
  TriggerZone() {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    zone = Box("Zone", {0, 1.5f, 0}, {4, 3, 4});
    zone->SetTrigger(true);
    zoneLog = zone->gameObject().AddComponent<TriggerLog>();
  }
  BoxCollider* zone = nullptr;
  TriggerLog* zoneLog = nullptr;
};

TEST_F(TriggerZone, BallFallingInIsReportedOnceToBothSides) {
  PhysicsBody* ball = Ball("Ball", {0, 8, 0});
  auto* ballLog = ball->gameObject().AddComponent<TriggerLog>();
  Run(4.0f);  // falls in, lands inside the zone, goes to sleep there
  // Half a metre is the ball's radius, so it is lying on the ground's top at y = 0.
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);  // the trigger did not catch it
  ASSERT_EQ(zoneLog->entered.size(), 1u);
  EXPECT_EQ(zoneLog->entered[0], ball->gameObject().GetComponent<SphereCollider>());
  ASSERT_EQ(ballLog->entered.size(), 1u);
  EXPECT_EQ(ballLog->entered[0], zone);

  // At x = 8 the ball is well clear of the zone's edge at x = 2 but still over the ground. The ten
  // frames run there let the overlap end; without them the return would not count as a new entry.
  ball->transform().SetPosition({8, 0.5f, 0});
  Run(0.2f);
  ball->transform().SetPosition({0, 0.5f, 0});
  Run(0.2f);
  EXPECT_EQ(zoneLog->entered.size(), 2u);
}

TEST_F(TriggerZone, DisabledListenersHearItAndDisabledZonesDoNot) {
  PhysicsBody* ball = Ball("Ball", {0, 6, 0});
  // Disabling the listening component does not keep it from being told, unlike disabling the
  // zone's collider further down.
  zoneLog->SetEnabled(false);
  Run(2.0f);
  EXPECT_EQ(zoneLog->entered.size(), 1u);

  // The same trip out and back earns a second report in BallFallingInIsReportedOnceToBothSides;
  // with the zone's collider off, the count must stay at one.
  zone->SetEnabled(false);
  ball->transform().SetPosition({8, 0.5f, 0});
  Run(0.2f);
  ball->transform().SetPosition({0, 0.5f, 0});
  Run(0.2f);
  EXPECT_EQ(zoneLog->entered.size(), 1u);
}

TEST_F(TriggerZone, NeedsABodyOnOneSide) {
  Box("Crate", {0, 1, 0}, glm::vec3(0.5f));  // static, inside the zone from the start
  GameObject* cart = Object("Cart", {1, 1, 0});
  cart->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
  // A kinematic body is enough to be reported. The crate inside the zone and the ground touching
  // it from below have no body, so the cart's entry is the single one.
  cart->AddComponent<PhysicsBody>()->SetKinematic(true);
  Run(0.5f);
  ASSERT_EQ(zoneLog->entered.size(), 1u);
  EXPECT_EQ(zoneLog->entered[0]->gameObject().name, "Cart");
}

TEST_F(TriggerZone, IgnoredPairIsNotReported) {
  PhysicsBody* ball = Ball("Ball", {0, 6, 0});
  // The ball is dropped from the same spot as in DisabledListenersHearItAndDisabledZonesDoNot,
  // where it is reported, so the silence here comes from the ignored pair.
  ball->gameObject().GetComponent<SphereCollider>()->IgnoreCollision(*zone);
  Run(2.0f);
  EXPECT_TRUE(zoneLog->entered.empty());
}

TEST_F(TriggerZone, HandlerMayDestroyWhatEntered) {
  struct Destroyer : Component {
    void OnTriggerEntered(Collider& other) override { world().Destroy(&other.gameObject()); }
  };
  zone->gameObject().AddComponent<Destroyer>();
  Ball("First", {0, 6, 0});
  // The balls start at the same height and about 1.2 m apart, more than their two radii, so they
  // fall side by side without touching and reach the zone together. Destroying one must not lose
  // the other's report.
  Ball("Second", {0.2f, 6, 1.2f});
  Run(2.0f);
  EXPECT_EQ(world.Find("First"), nullptr);
  EXPECT_EQ(world.Find("Second"), nullptr);
  // Just the count is read, because the logged colliders belonged to objects that are gone by now.
  EXPECT_EQ(zoneLog->entered.size(), 2u);
}

// A trigger on no body skips, before any contact is worked out, what has no body: the terrain,
// walls, other triggers. Each scene below is played with the skip and without it, and must report
// the same overlaps in the same order, with every pose the same to the bit.
struct TriggerPlay {
  std::vector<std::string> told;  // "frame: listener <- other"
  std::vector<uint32_t> poses;    // every object's position after every frame, as bits
  int skipped = 0;
};

// Holds references to the stage's list and frame counter, so a report carries the frame in which
// it came, and both must outlive any call to the listener.
class Listener : public Component {
 public:
  explicit Listener(std::vector<std::string>& out, const int& frame) : out_(out), frame_(frame) {}
  void OnTriggerEntered(Collider& other) override {
    out_.push_back(std::to_string(frame_) + ": " + gameObject().name + " <- " + other.gameObject().name);
  }

 private:
  std::vector<std::string>& out_;
  const int& frame_;
};

// A world of its own rather than the fixture's, so that two can be played with different settings
// and compared. Both must create their objects in the same order, since poses are stored in that
// order.
struct TriggerStage {
  World world;
  PhysicsWorld* physics = nullptr;
  std::vector<GameObject*> objects;
  TriggerPlay play;
  int frame = 0;

  explicit TriggerStage(bool skip) {
    GameSpeed::Restore();
    world.AddSystem(std::make_unique<PhysicsWorld>());
    physics = world.system<PhysicsWorld>();
    physics->SkipStaticTriggerPairs(skip);
  }
  // Each object gets a Listener, static ones and triggers included, so the log shows both sides of
  // an overlap.
  GameObject* Object(const std::string& name, const glm::vec3& at, Transform* parent = nullptr) {
    GameObject* o = world.Create(name, parent);
    o->transform().SetPosition(at);
    o->AddComponent<Listener>(play.told, frame);
    objects.push_back(o);
    return o;
  }
  BoxCollider* Box(const std::string& name, const glm::vec3& at, const glm::vec3& size, bool trigger = false,
                   Transform* parent = nullptr) {
    auto* box = Object(name, at, parent)->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }
  PhysicsBody* Ball(const std::string& name, const glm::vec3& at) {
    GameObject* o = Object(name, at);
    o->AddComponent<SphereCollider>()->SetRadius(0.5f);
    return o->AddComponent<PhysicsBody>();
  }
  void Terrain() {
    std::vector<float> heights;
    // The heights repeat after 7 samples while a row has 11, so the pattern shifts from row to row
    // and the ground is bumpy, between 0 and 0.3 m.
    for (int i = 0; i < 11 * 11; ++i) heights.push_back(0.05f * static_cast<float>(i % 7));
    Object("Terrain", {-10, 0, -10})->AddComponent<HeightFieldCollider>()->SetHeights(11, 11, std::move(heights), 2.0f);
  }
  // The time counts from the start of the stage, not from the call, as frame is kept between
  // calls: 3 s plays up to frame 150. The callback runs before the frame, so what it moves is seen
  // in that same step.
  void Play(float seconds, const std::function<void(int)>& each = {}) {
    for (; frame < static_cast<int>(seconds / 0.02f); ++frame) {
      if (each) each(frame);
      world.Frame(0.02f);
      for (const GameObject* o : objects) {
        const glm::vec3 p = o->transform().position();
        uint32_t bits[3];
        // Comparing bits is stricter than comparing floats, which would take 0 and -0 as equal.
        std::memcpy(bits, &p, sizeof bits);
        play.poses.insert(play.poses.end(), bits, bits + 3);
      }
    }
    play.skipped = physics->triggerPairsSkipped();
  }
};

TEST(TriggerWithoutBody, ReportsTheSameOverlapsWithTheStaticSkipAsWithout) {
  struct Scene {
    const char* what;
    std::function<void(TriggerStage&)> play;
    bool skips;  // whether anything is there for the skip to leave out
  };
  const Scene scenes[] = {
      {"a ball falls into a zone on the terrain, beside a wall and a second zone",
       [](TriggerStage& s) {
         s.Terrain();
         s.Box("Zone", {0, 1.5f, 0}, {4, 3, 4}, true);
         s.Box("Wall", {1.5f, 1, 0}, {0.5f, 2, 4});
         s.Box("Other zone", {1, 1.5f, 1}, {2, 3, 2}, true);
         s.Ball("Ball", {0, 6, 0});
         s.Play(3.0f);
       },
       true},
      {"a kinematic cart drives through a zone over a static crate",
       [](TriggerStage& s) {
         s.Box("Ground", {0, -0.5f, 0}, {30, 1, 30});
         s.Box("Zone", {0, 1.5f, 0}, {4, 3, 4}, true);
         s.Box("Crate", {0, 0.5f, 0}, glm::vec3(1.0f));
         BoxCollider* cart = s.Box("Cart", {-6, 0.6f, 0}, glm::vec3(1.0f));
         cart->gameObject().AddComponent<PhysicsBody>()->SetKinematic(true);
         // The cart gains 0.1 m each frame, so its front meets the zone's edge at x = -2 around
         // frame 35, and it has come out on the far side before the end.
         s.Play(3.0f, [cart](int f) { cart->transform().SetPosition({-6.0f + 0.1f * static_cast<float>(f), 0.6f, 0}); });
       },
       true},
      {"a zone riding a body passes a crate, which it notices",
       [](TriggerStage& s) {
         s.Box("Ground", {0, -0.5f, 0}, {30, 1, 30});
         s.Box("Crate", {0, 0.5f, 0}, glm::vec3(1.0f));
         PhysicsBody* rider = s.Ball("Rider", {-5, 0.5f, 0});
         rider->SetKinematic(true);
         // As a child of the rider the zone belongs to a body, so its pair with the static crate
         // must not be skipped. They meet near frame 38, when the zone's centre is about 1.25 m
         // from the crate's.
         s.Box("Rider's zone", {-5, 0.5f, 0}, glm::vec3(1.5f), true, &rider->transform());
         s.Play(2.0f, [rider](int f) { rider->transform().SetPosition({-5.0f + 0.1f * static_cast<float>(f), 0.5f, 0}); });
       },
       false},
      {"a ball ignoring the zone and another rolling in",
       [](TriggerStage& s) {
         s.Terrain();
         BoxCollider* zone = s.Box("Zone", {0, 1.5f, 0}, {6, 3, 6}, true);
         // This ball falls through the zone unreported, so the overlaps logged for the zone come
         // from the rolling one.
         s.Ball("Ignoring", {-1, 5, 0})->gameObject().GetComponent<SphereCollider>()->IgnoreCollision(*zone);
         PhysicsBody* rolling = s.Ball("Rolling", {-8, 1.5f, 0});
         rolling->SetVelocity({6, 0, 0});
         s.Play(3.0f);
       },
       true},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.what);
    TriggerStage with(true), without(false);
    scene.play(with);
    scene.play(without);
    // Two empty logs would be equal as well, so the comparison means something only if the scene
    // reports.
    EXPECT_FALSE(with.play.told.empty()) << "the scene reports something";
    EXPECT_EQ(with.play.told, without.play.told);
    EXPECT_TRUE(with.play.poses == without.play.poses) << "every pose the same to the bit";
    // Shows that the skip really acted where it should, so equal logs don't just come from it
    // having had nothing to do.
    EXPECT_EQ(with.play.skipped > 0, scene.skips);
    EXPECT_EQ(without.play.skipped, 0);
  }
}

}  // namespace
