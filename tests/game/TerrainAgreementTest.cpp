// The terrain a person sees and the terrain the physics walks on are built from one grid of
// heights; on a saddle-shaped cell the diagonal each cuts along decides the height in the
// middle, so both must cut along the same one.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"

namespace {

// The drawn surface's height above (x, z): the first triangle of the mesh that covers the point.
float DrawnHeight(const Mesh& mesh, float x, float z) {
  const auto& v = mesh.vertices();
  for (size_t t = 0; t + 2 < v.size(); t += 3) {
    const glm::vec3 a = v[t].position, b = v[t + 1].position, c = v[t + 2].position;
    const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::abs(det) < 1e-9f) continue;
    const float wa = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
    const float wb = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
    const float wc = 1.0f - wa - wb;
    if (wa >= -1e-5f && wb >= -1e-5f && wc >= -1e-5f) return wa * a.y + wb * b.y + wc * c.y;
  }
  return NAN;
}

TEST(TerrainAgreement, DrawnAndWalkedGroundMeetInEveryCell) {
  // Two by two cells of 10 m whose corners alternate low and high: every cell is a saddle.
  const std::vector<float> heights = {0, 4, 0, 4, 0, 4, 0, 4, 0};
  TerrainDesc desc;
  desc.size = {20, 20};
  desc.cells = {2, 2};
  const auto mesh = MeshLibrary::TerrainFromGrid(desc, heights);

  World world;
  world.AddSystem(std::make_unique<PhysicsWorld>());
  auto* field = world.Create("Terrain")->AddComponent<HeightFieldCollider>();
  ASSERT_TRUE(field->SetHeights(3, 3, heights, 10.0f));
  field->SetCenter({-10, 0, -10});  // the collider's grid starts at its corner, the mesh is centred
  world.Frame(1.0 / 60);

  const glm::vec2 points[] = {{-5, -5}, {5, -5}, {-5, 5}, {5, 5}, {-2, -7}, {7, 3}, {-8, 6}, {3, 8}};
  for (const glm::vec2 p : points) {
    const auto hit = world.system<PhysicsWorld>()->RayCast({p.x, 50, p.y}, {0, -1, 0});
    ASSERT_TRUE(hit) << p.x << "," << p.y;
    EXPECT_NEAR(hit->point.y, DrawnHeight(*mesh, p.x, p.y), 0.02f) << "at " << p.x << "," << p.y;
  }
}

}  // namespace
