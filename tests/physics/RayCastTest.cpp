// Ray casts: which layers a mask lets through, all-hits sets, triggers, moved and disabled
// colliders, terrain, and lengths.
#include <functional>
#include <set>
#include <string>

#include "PhysicsScene.h"

namespace {

// Four 1 m boxes in a row along -Z, each on its own layer, so the first box a mask lets through
// tells which layers it saw.
class LayeredRow : public PhysicsScene {
 protected:
  // With the boxes 1 m deep and centred on the ray, each near face lies half a metre before its
  // centre, so Glass at z = -5 is met at 4.5 m. Glass stands nearest on purpose: a mask that
  // leaves out its layer has to look past it to reach Wall.
  LayeredRow() {
    Box("Glass", {0, 0, -5}, glm::vec3(1), PhysicsLayers::kIgnoreQueries);
    Box("Wall", {0, 0, -10}, glm::vec3(1), PhysicsLayers::kWorld)->gameObject().tag = "Concrete";
    Box("Enemy", {0, 0, -20}, glm::vec3(1), PhysicsLayers::kNpc)->gameObject().tag = "Flesh";
    Box("Player", {0, 0, -30}, glm::vec3(1), PhysicsLayers::kPlayer);
  }
  // Casts from the origin straight through the middle of the row. Just the mask and length vary;
  // the other filter fields keep their defaults.
  std::optional<RayHit> Forward(uint32_t mask, float length = PhysicsWorld::kUnlimited) {
    QueryFilter filter;
    filter.layerMask = mask;
    return physics->RayCast({0, 0, 0}, {0, 0, -1}, length, filter);
  }
  // A set drops order and repeats, so the comparisons don't depend on the order RayCastAll
  // returns. It would also hide a collider reported twice;
  // AllHitsGivesEachColliderOfABodyAndEachMeshOnce counts the hits for that.
  std::set<std::string> NamesOf(const std::vector<RayHit>& hits) {
    std::set<std::string> names;
    for (const RayHit& hit : hits) names.insert(hit.gameObject().name);
    return names;
  }
};

struct MaskCase {
  const char* what;
  uint32_t mask;
  const char* expected;  // name of the first object hit, or "" for none
  float distance;        // to its near face
};

TEST_F(LayeredRow, MaskDecidesTheFirstHit) {
  const MaskCase cases[] = {
      {"default skips the ignore-queries layer", PhysicsLayers::kDefaultQueryMask, "Wall", 9.5f},
      {"everything", PhysicsLayers::kEverything, "Glass", 4.5f},
      {"NPCs only", PhysicsLayers::Bit(PhysicsLayers::kNpc), "Enemy", 19.5f},
      {"player and NPCs", PhysicsLayers::Bit(PhysicsLayers::kPlayer) | PhysicsLayers::Bit(PhysicsLayers::kNpc), "Enemy", 19.5f},
      {"player only", PhysicsLayers::Bit(PhysicsLayers::kPlayer), "Player", 29.5f},
      {"an empty layer", PhysicsLayers::Bit(5), "", 0},
      {"nothing", 0u, "", 0},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto hit = Forward(c.mask);
    // The cases that expect no hit must stop here, since the checks below read through the
    // optional.
    if (std::string(c.expected).empty()) {
      EXPECT_FALSE(hit);
      continue;
    }
    // A missing hit ends the whole test, not just this case, because the next lines dereference
    // it.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject().name, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along -Z, so the hit's z is the distance negated: Wall
    // at 9.5 m gives z = -9.5. The face that was met looks back at the ray, along +Z.
    EXPECT_NEAR(hit->point.z, -c.distance, 1e-3f);
    EXPECT_NEAR(glm::dot(hit->normal, glm::vec3(0, 0, 1)), 1.0f, 1e-4f);
    // The boxes of the row have colliders but no PhysicsBody, so the hit carries no body.
    EXPECT_EQ(hit->body, nullptr);
  }
}

TEST_F(LayeredRow, HitNamesTheColliderAndItsTag) {
  const auto hit = Forward(PhysicsLayers::Bit(PhysicsLayers::kNpc));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, hit->gameObject().GetComponent<BoxCollider>());
  EXPECT_TRUE(hit->gameObject().CompareTag("Flesh"));
}

// Wall's near face is at 9.5 m, so 9.4 m ends just before it and 9.6 m just reaches it.
TEST_F(LayeredRow, LengthStopsShortOfFarColliders) {
  EXPECT_FALSE(Forward(PhysicsLayers::kDefaultQueryMask, 9.4f));
  EXPECT_TRUE(Forward(PhysicsLayers::kDefaultQueryMask, 9.6f));
  EXPECT_FALSE(physics->RayCast({0, 0, 0}, {0, 0, 0}));  // no direction, no hit
  // Wall lies on this line, so it is the negative length alone that makes the cast come back
  // empty.
  EXPECT_FALSE(physics->RayCast({0, 0, 0}, {0, 0, -1}, -1.0f));
}

TEST_F(LayeredRow, AllHitsReportsEveryColliderTheMaskAllows) {
  EXPECT_EQ(NamesOf(physics->RayCastAll({0, 0, 0}, {0, 0, -1})), (std::set<std::string>{"Wall", "Enemy", "Player"}));
  QueryFilter everything;
  everything.layerMask = PhysicsLayers::kEverything;
  EXPECT_EQ(NamesOf(physics->RayCastAll({0, 0, 0}, {0, 0, -1}, PhysicsWorld::kUnlimited, everything)),
            (std::set<std::string>{"Glass", "Wall", "Enemy", "Player"}));
  // 25 m falls between Enemy's near face at 19.5 m and Player's at 29.5 m. Glass is missing
  // because this call uses the default mask.
  EXPECT_EQ(NamesOf(physics->RayCastAll({0, 0, 0}, {0, 0, -1}, 25.0f)), (std::set<std::string>{"Wall", "Enemy"}));
  // The expected distance comes from each object's own position: Enemy at z = -20 gives 20 - 0.5 =
  // 19.5.
  for (const RayHit& hit : physics->RayCastAll({0, 0, 0}, {0, 0, -1}))
    EXPECT_NEAR(hit.distance, -hit.transform().position().z - 0.5f, 1e-3f) << hit.gameObject().name;
  // Nothing stands along +Z; finding nothing gives an empty list.
  EXPECT_TRUE(physics->RayCastAll({0, 0, 0}, {0, 0, 1}).empty());
}

TEST_F(LayeredRow, IgnoredObjectAndItsChildrenAreSkipped) {
  GameObject& wall = *world.Find("Wall");
  // The plate is a child of Wall but stands in front of it, its near face at 8.9 m against Wall's
  // 9.5 m. If the filter skipped just the named object, the ray would stop at the plate instead of
  // reaching Enemy.
  auto* plate = Object("Plate", {0, 0, -9}, 0, &wall.transform())->AddComponent<BoxCollider>();
  plate->SetSize({1, 1, 0.2f});
  QueryFilter filter;
  filter.ignoreObject = &wall;
  const auto hit = physics->RayCast({0, 0, 0}, {0, 0, -1}, PhysicsWorld::kUnlimited, filter);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject().name, "Enemy");
}

TEST_F(PhysicsScene, TriggersArePassedThroughUnlessAsked) {
  // The trigger's near face is at 2.5 m, ahead of Wall's at 9.5 m, so the first hit shows whether
  // triggers were counted.
  Box("Pickup", {0, 0, -3})->SetTrigger(true);
  Box("Wall", {0, 0, -10});
  const auto plain = physics->RayCast({0, 0, 0}, {0, 0, -1});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->gameObject().name, "Wall");
  QueryFilter withTriggers;
  withTriggers.includeTriggers = true;
  const auto seen = physics->RayCast({0, 0, 0}, {0, 0, -1}, PhysicsWorld::kUnlimited, withTriggers);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->gameObject().name, "Pickup");
  // The default filter leaves triggers out of all-hits casts too, so Wall is the single hit.
  EXPECT_EQ(physics->RayCastAll({0, 0, 0}, {0, 0, -1}).size(), 1u);
}

// No frame is run in this test, so a query has to pick up moved transforms by itself rather than
// wait for the next physics step.
TEST_F(PhysicsScene, QueriesSeeCollidersMovedThisFrame) {
  BoxCollider* box = Box("Crate", {0, 0, -10});
  ASSERT_TRUE(physics->RayCast({0, 0, 0}, {0, 0, -1}));
  box->transform().SetPosition({5, 0, -10});
  EXPECT_FALSE(physics->RayCast({0, 0, 0}, {0, 0, -1}));
  const auto moved = physics->RayCast({5, 0, 0}, {0, 0, -1});
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->distance, 9.5f, 1e-3f);

  // A collider on a child moves with its parent, and turns with it.
  GameObject* door = Object("Door", {0, 0, -20});
  auto* panel = Object("Panel", {0, 0, -20}, 0, &door->transform())->AddComponent<BoxCollider>();
  panel->SetSize({4, 2, 0.1f});
  // The offset centre puts the panel's edge at the door's position, like a hinge: 4 m wide and
  // centred 2 m out, it spans x from 0 to 4, and the ray at x = 3 meets it.
  panel->SetCenter({2, 0, 0});
  ASSERT_TRUE(physics->RayCast({3, 0, 0}, {0, 0, -1}));
  // A quarter turn about +Y takes +X to -Z, so the panel now spans z from -20 to -24 at x near 0.
  // The old ray at x = 3 misses it, and one running along +X at z = -21 meets its broad side.
  door->transform().Rotate({0, 1, 0}, 90.0f, Space::World);
  EXPECT_FALSE(physics->RayCast({3, 0, 0}, {0, 0, -1}));
  const auto swung = physics->RayCast({-1, 0, -21}, {1, 0, 0});
  ASSERT_TRUE(swung);
  EXPECT_EQ(swung->collider, panel);
}

// Between two queries only the colliders whose transforms moved are brought up to date, so
// every way of moving one must be noticed, however many times it moves in between.
TEST_F(PhysicsScene, QueriesSeeEveryWayAColliderMovedSinceTheLastOne) {
  struct Case {
    const char* how;
    std::function<void(Transform& top, Transform& middle, Transform& crate)> move;
  };
  // Each move must end with the crate at (5, 0, -10), or at (0, 0, 10) for the turned grandparent,
  // because the checks below look for it there. Moving the parent from the origin to x = 5 carries
  // the crate along to the first of these.
  const Case cases[] = {
      {"itself", [](Transform&, Transform&, Transform& crate) { crate.SetPosition({5, 0, -10}); }},
      {"its parent", [](Transform&, Transform& middle, Transform&) { middle.SetPosition({5, 0, 0}); }},
      {"its grandparent turned", [](Transform& top, Transform&, Transform&) { top.Rotate({0, 1, 0}, 180.0f, Space::World); }},
      {"twice, unread in between",
       [](Transform&, Transform&, Transform& crate) {
         crate.SetPosition({2, 0, -10});
         crate.SetPosition({5, 0, -10});
       }},
      {"twice, read in between",
       [](Transform&, Transform& middle, Transform& crate) {
         // Reading the crate between its parent's two moves must not make the second one go
         // unnoticed.
         middle.SetPosition({2, 0, 0});
         (void)crate.rotation();
         middle.SetPosition({5, 0, 0});
       }},
      {"back and away again", [](Transform&, Transform&, Transform& crate) {
         // The first call sets the position the crate already has; the second must still count as
         // a move.
         crate.SetPosition({0, 0, -10});
         crate.SetPosition({5, 0, -10});
       }},
  };
  for (const Case& c : cases) {
    GameObject* top = Object("Top", {0, 0, 0});
    GameObject* middle = Object("Middle", {0, 0, 0}, 0, &top->transform());
    GameObject* crate = Object("Crate", {0, 0, -10}, 0, &middle->transform());
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<SphereCollider>()->SetRadius(0.5f);  // two colliders following one transform
    // This picks the landing place by the case's text, so renaming that case means changing this
    // line too. Building a std::string compares the characters rather than the pointers.
    const glm::vec3 away = c.how == std::string("its grandparent turned") ? glm::vec3(0, 0, 10) : glm::vec3(5, 0, -10);
    ASSERT_TRUE(physics->RayCast({0, 0, 0}, {0, 0, -1})) << c.how;
    EXPECT_FALSE(physics->RayCast({0, 0, 5}, {1, 0, 0}, 1.0f)) << c.how;  // a query with nothing moved since
    c.move(top->transform(), middle->transform(), crate->transform());
    EXPECT_FALSE(physics->RayCast({0, 0, 0}, {0, 0, -1}, 20.0f)) << c.how;
    // The ray starts 5 m above the place and ends 5 m below it, passing through the centre of both
    // the box and the ball.
    const auto found = physics->RayCastAll(away + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f);
    EXPECT_EQ(found.size(), 2u) << c.how << ": both colliders of the moved object";
    // The next case builds the same tree in the same places. A crate left at (5, 0, -10) would
    // make its count four instead of two.
    world.Destroy(top);
    world.Frame(kStep);
  }
  // Moved and then destroyed before the next query: nothing is left to bring up to date.
  BoxCollider* box = Box("Gone", {0, 0, -10});
  ASSERT_TRUE(physics->RayCast({0, 0, 0}, {0, 0, -1}));
  box->transform().SetPosition({1, 0, -10});
  world.Destroy(&box->gameObject());
  world.Frame(kStep);
  EXPECT_FALSE(physics->RayCast({0, 0, 0}, {0, 0, -1}));
}

TEST_F(PhysicsScene, DisabledAndDestroyedCollidersAreNotHit) {
  BoxCollider* box = Box("Crate", {0, 0, -10});
  // Casts afresh on each call, so each check below sees the state left by the line before it.
  const auto hits = [&] { return physics->RayCast({0, 0, 0}, {0, 0, -1}).has_value(); };
  ASSERT_TRUE(hits());
  box->SetEnabled(false);
  EXPECT_FALSE(hits());
  box->SetEnabled(true);
  EXPECT_TRUE(hits());
  box->gameObject().SetActive(false);
  EXPECT_FALSE(hits());
  box->gameObject().SetActive(true);
  EXPECT_TRUE(hits());
  world.Destroy(&box->gameObject());
  world.Frame(kStep);
  EXPECT_FALSE(hits());
}

TEST_F(PhysicsScene, AllHitsGivesEachColliderOfABodyAndEachMeshOnce) {
  // A body of two boxes, one on its own object and one on a child, both across the ray.
  GameObject* cart = Object("Cart", {0, 0, -10});
  cart->AddComponent<BoxCollider>();
  auto* back = Object("Back", {0, 0, -12}, 0, &cart->transform())->AddComponent<BoxCollider>();
  auto* body = cart->AddComponent<PhysicsBody>();
  body->SetKinematic(true);
  // A closed cube of triangles: the ray crosses two of its faces but it is one collider.
  std::vector<glm::vec3> corners;
  // The low three bits of i choose the signs of x, y and z in turn: i = 5 gives (0.5, -0.5, 0.5).
  for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  // Two triangles for each face, as indices into corners. The ray runs through the middle of the
  // cube, which is on the diagonal shared by the two triangles of the face it enters, so several
  // triangles may be met but one hit is expected.
  const std::vector<uint32_t> faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                       2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  auto* rock = Object("Rock", {0, 0, -20})->AddComponent<MeshCollider>();
  ASSERT_TRUE(rock->SetTriangles(corners, faces));

  const std::vector<RayHit> hits = physics->RayCastAll({0, 0, 0}, {0, 0, -1});
  // The count and the set at the end work together: three hits naming three different colliders
  // leave no room for a repeat.
  ASSERT_EQ(hits.size(), 3u);
  std::set<const Collider*> seen;
  for (const RayHit& hit : hits) {
    seen.insert(hit.collider);
    if (hit.collider == rock) {
      EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    }
    if (hit.collider == back) {
      EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
    }
    // The box on the child has no body of its own and must report the one on its parent, while the
    // rock has none at all.
    EXPECT_EQ(hit.body, hit.collider == rock ? nullptr : body);
  }
  EXPECT_EQ(seen, (std::set<const Collider*>{cart->GetComponent<BoxCollider>(), back, rock}));
}

struct TerrainPoint {
  float x, z;    // world position of the ray, metres
  float height;  // expected terrain height there
};

TEST_F(PhysicsScene, RaysMeetTerrainAtItsHeights) {
  // Corner at (10, 0, 10); heights rise 0.25 m per metre along +X from 1 m.
  Terrain({10, 0, 10}, 1.0f, 0.25f);
  // Height depends on x alone: at x = 13 it is 1 + 0.25 * (13 - 10) = 1.75. Samples stand 2 m
  // apart, so a point such as x = 10.5 also checks the heights between them.
  const TerrainPoint points[] = {{10.5f, 10.5f, 1.125f}, {13.0f, 15.0f, 1.75f}, {29.5f, 29.5f, 5.875f}, {20.0f, 11.0f, 3.5f}};
  for (const TerrainPoint& p : points) {
    SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.z);
    const auto hit = Down({p.x, 50, p.z});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, p.height, 1e-3f);
    // A surface rising 0.25 per metre along +X has the normal (-0.25, 1, 0), whose length is the
    // square root of 1 + 0.0625.
    EXPECT_NEAR(hit->normal.x, -0.25f / std::sqrt(1.0625f), 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f / std::sqrt(1.0625f), 1e-3f);
  }
  EXPECT_FALSE(Down({9.0f, 50, 15.0f}));   // before the first column
  EXPECT_FALSE(Down({31.0f, 50, 15.0f}));  // past the last
}

}  // namespace
