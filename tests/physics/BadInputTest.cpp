// Values that make no shape are refused with a clear line in the log, and the collider keeps
// what it had.
#include "PhysicsScene.h"

namespace {

// Gives colliders sizes, heights and triangles that cannot form a shape, then checks two things:
// that the getters still report the old values, and that a ray still meets the old shape. The
// second check matters because the physics world holds its own shape, which could be lost while
// the getters look right. A log capture in each test confirms that the refusal was reported.
TEST_F(PhysicsScene, RefusedValuesKeepTheOldShape) {
  LogCapture log;
  BoxCollider* box = Box("Crate", {0, 0, -10}, {2, 2, 2});
  box->SetSize({1, 0, 1});
  EXPECT_EQ(box->size(), glm::vec3(2));
  auto* ball = Object("Ball", {5, 0, 0})->AddComponent<SphereCollider>();
  ball->SetRadius(-1);
  // No radius was set before, so the value kept is the default, as with the capsule's height
  // below.
  EXPECT_FLOAT_EQ(ball->radius(), 0.5f);
  auto* capsule = Object("Capsule", {10, 0, 0})->AddComponent<CapsuleCollider>();
  capsule->SetHeight(-2);
  EXPECT_FLOAT_EQ(capsule->height(), 2.0f);
  EXPECT_EQ(log.Count("keeping the old"), 3);
  const auto hit = physics->RayCast({0, 0, 0}, {0, 0, -1});
  ASSERT_TRUE(hit);
  // The box is centred 10 away and 2 deep, so its near face is at 9.
  EXPECT_NEAR(hit->distance, 9.0f, 1e-3f);
}

// The sample count is separate from columns and rows so that they can disagree, as with 15 heights
// for 4 by 4.
struct HeightCase {
  const char* what;
  int columns, rows;
  size_t samples;
  float cell;
  const char* says;
};

TEST_F(PhysicsScene, RefusedHeightsKeepTheOldTerrain) {
  HeightFieldCollider* field = Terrain({0, 0, 0}, 3.0f);
  const HeightCase cases[] = {
      {"too few heights", 4, 4, 15, 1.0f, "15 heights given for 4 by 4"},
      {"one row", 4, 1, 4, 1.0f, "at least 2 by 2"},
      {"no cell size", 2, 2, 4, 0.0f, "cell size"},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    // The refused heights are 9 and the terrain stands at 3, so a value that slipped through would
    // show in the checks below.
    EXPECT_FALSE(field->SetHeights(c.columns, c.rows, std::vector<float>(c.samples, 9.0f), c.cell));
    EXPECT_TRUE(log.Contains(c.says));
    EXPECT_EQ(field->columns(), 11);
    EXPECT_FLOAT_EQ(field->SampleAt(0, 0), 3.0f);
  }
  const auto hit = Down({1, 50, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 3.0f, 1e-3f);
}

TEST_F(PhysicsScene, RefusedTrianglesKeepTheOldMesh) {
  auto* mesh = Object("Rock", {0, 0, 0})->AddComponent<MeshCollider>();
  ASSERT_TRUE(mesh->SetTriangles({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2}));
  LogCapture log;
  // One vertex makes 0 the only valid index, so the 1 is refused. The next call has valid indices
  // but two of them, which is no multiple of three.
  EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}}, {0, 0, 1}));
  EXPECT_TRUE(log.Contains("points past the 1 vertices"));
  EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}}, {0, 0}));
  EXPECT_TRUE(log.Contains("do not make whole triangles"));
  EXPECT_EQ(mesh->triangleCount(), 1);
  EXPECT_TRUE(Down({0, 5, 0}));
}

TEST_F(PhysicsScene, ColliderScaledToNothingIsLeftOutAndSaysSo) {
  LogCapture log;
  GameObject* flat = Object("Flat", {0, 0, -5});
  flat->transform().SetLocalScale({1, 0, 1});
  flat->AddComponent<BoxCollider>();
  // The ray runs straight through the box's centre, so a miss shows that it is absent and not
  // merely thin.
  EXPECT_FALSE(physics->RayCast({0, 0, 0}, {0, 0, -1}));
  EXPECT_TRUE(log.Contains("Collider on 'Flat' is left out of physics"));
}

}  // namespace
