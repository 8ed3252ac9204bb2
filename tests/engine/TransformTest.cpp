/*
 * Checks transform poses against directions and points worked out by hand and against glm's own
 * products, then seeded random ranges and the errors of the JSON record reader. The pose tests set
 * local or world values on a small hierarchy and read back what follows from them further down.
 * They compare within a tolerance where rounding is expected, and bit by bit where a faster
 * product has to equal glm's. Move counters are checked along with the poses, since others rely on
 * them to notice a change.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <glm/gtc/epsilon.hpp>

#include "platform/engine/Engine.h"

namespace {

// The tolerance is absolute and applies to each component, which suits the small coordinates used
// here. Both vectors are printed because a failed EXPECT_TRUE would show only "false".
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}

TEST(Transform, DirectionsFollowYawPitchAndRoll) {
  struct Case {
    glm::vec3 euler;
    glm::vec3 forward, up, right;
  };
  // Angles are in degrees and forward is -z in a right-handed frame, so a yaw of 90 turns forward
  // to -x and a pitch of 90 turns it to +y.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
      {{0, 90, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 90}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  World world;
  Transform& t = world.Create("t")->transform();
  for (const auto& c : cases) {
    t.SetEulerAngles(c.euler);
    ExpectNear(t.forward(), c.forward);
    ExpectNear(t.up(), c.up);
    ExpectNear(t.right(), c.right);
  }
}

TEST(Transform, EulerAnglesRoundTripInZXYOrder) {
  const glm::vec3 angles[] = {{10, 20, 30}, {350, 200, 5}, {45, 0, 270}, {0, 359, 0}};
  for (const auto& a : angles) {
    const glm::quat q = Transform::FromEuler(a);
    const glm::quat back = Transform::FromEuler(Transform::ToEuler(q));
    // Compares rotations, not angles, since different angles can describe one rotation. q and -q
    // are the same rotation too, hence the absolute value: 1 means equal.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
  }
  // z is applied first: rolling then pitching differs from the other order.
  const glm::quat zxy = glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)) * glm::angleAxis(glm::radians(40.f), glm::vec3(0, 0, 1));
  EXPECT_NEAR(std::abs(glm::dot(Transform::FromEuler({30, 0, 40}), zxy)), 1.0f, 1e-6f);
}

TEST(Transform, HierarchyComposesPosesAndKeepsWorldPoseWhenReparented) {
  World world;
  Transform& parent = world.Create("p")->transform();
  Transform& child = world.Create("c")->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  // False keeps the local values as they are, so the child takes on its parent's pose; true, used
  // below, keeps the world pose and works out new local values.
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 0, -1});
  // The local (0, 0, -1) is doubled by the scale to (0, 0, -2), turned by the yaw to (-2, 0, 0),
  // then moved by (10, 0, 0).
  ExpectNear(child.position(), {8, 0, 0});
  ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, -1});
  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {8, 0, 0});
  // With no parent left, the child has to carry the doubled scale itself to look the same.
  ExpectNear(child.lossyScale(), {2, 2, 2});
  child.SetParent(&parent, true);
  ExpectNear(child.localPosition(), {0, 0, -1});
  EXPECT_FALSE(parent.IsChildOf(child));
  // The child hangs under the parent at this point, so accepting this would make each the other's
  // ancestor.
  parent.SetParent(&child);  // a loop is refused
  EXPECT_EQ(parent.parent(), nullptr);
}

// Physics mirrors only the transforms whose moves() grew, so a set that changes the pose must
// always count as a move (even one that only flips the sign of a zero), and one that writes
// back the held value must not.
TEST(Transform, OnlyASetThatChangesThePoseCountsAsAMove) {
  World world;
  Transform& parent = world.Create("p")->transform();
  Transform& child = world.Create("c")->transform();
  child.SetParent(&parent, false);
  parent.SetPosition({0, 2, 3});
  parent.SetEulerAngles({0, 30, 0});
  child.SetLocalPosition({0, 1, 0});
  struct Case {
    const char* what;
    std::function<void()> set;
    bool moves;
  };
  // The rows share one world and run in order. Those that write back a held value come first,
  // while the values set above still stand; after "a new scale", for example, writing {1, 1, 1}
  // would be a move.
  const Case cases[] = {
      {"the same local position", [&] { parent.SetLocalPosition({0, 2, 3}); }, false},
      {"the same world position", [&] { parent.SetPosition(parent.position()); }, false},
      {"the same rotation", [&] { child.SetLocalRotation({1, 0, 0, 0}); }, false},
      {"the same Euler angles", [&] { parent.SetEulerAngles({0, 30, 0}); }, false},
      {"the same scale", [&] { parent.SetLocalScale({1, 1, 1}); }, false},
      {"-0 for +0", [&] { parent.SetLocalPosition({-0.0f, 2, 3}); }, true},
      {"a new position", [&] { parent.SetPosition({0, 2, 3.001f}); }, true},
      {"a new rotation", [&] { parent.SetEulerAngles({0, 31, 0}); }, true},
      {"a new scale", [&] { parent.SetLocalScale({1, 2, 1}); }, true},
  };
  for (const Case& c : cases) {
    (void)child.rotation();  // its world pose read, so the next move marks it stale again
    // Most rows set the parent, yet the child's count is read: a move must reach the transforms
    // below it.
    const uint64_t moves = child.moves();
    const uint64_t changes = Transform::changes();
    c.set();
    EXPECT_EQ(child.moves() != moves, c.moves) << c.what;
    EXPECT_EQ(Transform::changes() != changes, c.moves) << c.what;
    // No row changes the child's local (0, 1, 0), so this holds throughout and catches a world
    // pose left over from before the set.
    ExpectNear(child.position(), parent.TransformPoint({0, 1, 0}));
  }
}

// A world pose is worked out with a faster product than glm's, which must give glm's answer to
// the bit: signed zeros, tiny and huge numbers, infinities and NaNs included, down a chain.
TEST(Transform, WorldPosesAreGlmsProductsToTheBit) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Local {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  // The rows go to the edges of float: 1e-40 is below the smallest normal value, and 3e38 is so
  // near the largest, about 3.4e38, that products down a chain overflow to infinity.
  const Local cases[] = {
      {{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
      {{-0.0f, 0.0f, -0.0f}, {1, -0.0f, 0, -0.0f}, {1, -1, 1}},
      {{1.5f, -2.25f, 3.0f}, glm::normalize(glm::quat(0.9f, 0.1f, -0.3f, 0.2f)), {1, 1, 1}},
      {{1e-40f, -1e-39f, 3e-38f}, glm::normalize(glm::quat(0.2f, -0.7f, 0.1f, 0.6f)), {1e-20f, 2, 1e20f}},
      {{1e30f, -3e38f, 7.0f}, glm::normalize(glm::quat(-0.5f, 0.5f, 0.5f, -0.5f)), {3e38f, 1, 0.5f}},
      {{0.1f, 0.2f, 0.3f}, glm::normalize(glm::quat(0.7071f, 0, 0.7071f, 0)), {-0.0f, 0.0f, 2.0f}},
      {{inf, 1, -inf}, {1, 0, 0, 0}, {1, 1, 1}},
      {{nan, 0, 1}, glm::normalize(glm::quat(0.3f, 0.3f, 0.3f, 0.3f)), {1, nan, 1}},
  };
  // The reference pose: scale applies first, then rotation, then translation.
  const auto local = [](const Local& l) {
    return glm::translate(glm::mat4(1), l.position) * glm::mat4_cast(l.rotation) * glm::scale(glm::mat4(1), l.scale);
  };
  // Compares bits because == takes -0 and +0 as equal and a NaN as unequal even to itself.
  const auto bits = [](const glm::mat4& m) {
    std::array<uint32_t, 16> b;
    std::memcpy(b.data(), &m, sizeof b);
    return b;
  };
  World world;
  // Each row meets each other row and itself, 64 chains in all, with `top` at both ends and
  // `below` in the middle.
  for (const Local& top : cases)
    for (const Local& below : cases) {
      Transform& a = world.Create("a")->transform();
      Transform& b = world.Create("b", &a)->transform();
      Transform& c = world.Create("c", &b)->transform();
      for (Transform* t : {&a, &b, &c}) {
        const Local& l = t == &b ? below : top;
        t->SetLocalPosition(l.position);
        t->SetLocalRotation(l.rotation);
        t->SetLocalScale(l.scale);
      }
      // Reads the values back from the transform, so the expected product starts from what it
      // holds, even if a setter altered what it was given.
      const auto mine = [](const Transform& t) {
        return Local{t.localPosition(), t.localRotation(), t.localScale()};
      };
      // Grouped as (a * b) * c below: float products are not associative, so another grouping
      // could differ in the last bits.
      const glm::mat4 first = local(mine(a)) * local(mine(b));
      EXPECT_EQ(bits(b.localToWorld()), bits(first));
      EXPECT_EQ(bits(c.localToWorld()), bits(first * local(mine(c))));
      EXPECT_EQ(bits(a.localToWorld()), bits(local(mine(a))));
      // Points through those poses, the same way.
      const auto point = [](const glm::vec3& p) {
        std::array<uint32_t, 3> b;
        std::memcpy(b.data(), &p, sizeof b);
        return b;
      };
      // The 1 as fourth component lets the translation apply; with 0 it would drop out.
      EXPECT_EQ(point(c.position()), point(glm::vec3(first * glm::vec4(c.localPosition(), 1))));
      for (const Local& at : cases)
        EXPECT_EQ(point(b.TransformPoint(at.position)), point(glm::vec3(first * glm::vec4(at.position, 1))));
      world.Destroy(&a.gameObject());
    }
}

TEST(Transform, LookAtRotateAroundAndTranslate) {
  World world;
  Transform& t = world.Create("t")->transform();
  t.LookAt({5, 0, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.up(), {0, 1, 0});
  // The view direction is now parallel to the up axis, where a cross product of the two is zero
  // and gives no right vector.
  t.LookAt({0, 10, 0});  // straight up still gives a valid frame
  ExpectNear(t.forward(), {0, 1, 0});
  t.SetPosition({1, 0, 0});
  // Clears the upward look, so the turn below starts from a forward of -z.
  t.SetRotation({1, 0, 0, 0});
  // Moves the transform round the pivot and turns it as well: (1, 0, 0) goes to (0, 0, -1), and
  // forward from -z to -x.
  t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(t.position(), {0, 0, -1});
  ExpectNear(t.forward(), {-1, 0, 0});
  // Its own -z points along world -x after the turn, so x falls by 2 and z stays.
  t.Translate({0, 0, -2});  // two metres forward along its own axis
  ExpectNear(t.position(), {-2, 0, -1});
  t.Rotate(glm::vec3(0, -90, 0));
  ExpectNear(t.forward(), {0, 0, -1});
}

TEST(Random, RangesKeepTheirEndsAndSeedsReplay) {
  Random::Seed(7);
  bool sawMin = false, sawTop = false;
  for (int i = 0; i < 10000; ++i) {
    // The integer range leaves out its upper end, so 2 is the top value to be seen; the float
    // range may return its upper end.
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawMin |= v == 0;
    sawTop |= v == 2;
    const float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
  Random::Seed(99);
  const uint64_t a = Random::Next();
  Random::Seed(99);
  EXPECT_EQ(Random::Next(), a);
}

TEST(Records, BrokenDataNamesFileRecordAndField) {
  RecordFiles files;
  EXPECT_THROW(files.Add("broken.json", "{ \"a\": "), DataError);
  try {
    files.Add("broken.json", "[1, 2");
    // Reached only when nothing was thrown; the macro records the failure and returns from the
    // test.
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, "broken.json");
  }
  // The text in totalKills is deliberate: it is valid JSON, so Add accepts it, and the error comes
  // only when the field is read as an integer.
  files.Add("levels.json", R"({"id": "desert-1", "totalKills": "ten", "free": true})");
  const RecordReader r("levels.json", "desert-1", files.Get("levels.json"));
  EXPECT_TRUE(r.Bool("free"));
  try {
    r.Int("totalKills");
    FAIL();
  } catch (const DataError& e) {
    EXPECT_EQ(e.record, "desert-1");
    EXPECT_EQ(e.field, "totalKills");
    EXPECT_NE(std::string(e.what()).find("levels.json: record \"desert-1\": field \"totalKills\": expected an integer"), std::string::npos);
  }
  EXPECT_THROW(r.String("missing"), DataError);
  // A fallback makes a field optional: the same absent name throws without one.
  EXPECT_EQ(r.Int("missing", 3), 3);
  EXPECT_THROW(files.Get("absent.json"), DataError);
}

}  // namespace
