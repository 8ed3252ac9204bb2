/*
 * Checks and stores an object-space triangle list, then turns it into a Bullet mesh shape when
 * PhysicsWorld asks for one. SetTriangles only marks the shape as changed; the world calls
 * BuildShape at its next rebuild.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <string>

#include "platform/engine/Log.h"
#include "platform/physics/ColliderShape.h"

bool MeshCollider::SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  const auto error = [](const std::string& why) {
    Log::Error("MeshCollider: " + why + "; keeping the old triangles");
    return false;
  };
  // Seven indices leave one over and are refused. An empty list is refused too, so this call
  // cannot clear a mesh.
  if (indices.empty() || indices.size() % 3 != 0)
    return error(std::to_string(indices.size()) + " indices do not make whole triangles");
  const size_t count = vertices.size();
  if (std::any_of(indices.begin(), indices.end(), [count](uint32_t i) { return i >= count; }))
    return error("an index points past the " + std::to_string(count) + " vertices");
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
  return true;
}

ColliderShape MeshCollider::BuildShape(const glm::vec3& scale) const {
  ColliderShape out;
  out.canJoinBody = false;
  if (indices_.empty()) {
    out.error = "a mesh without triangles";
    return out;
  }
  // The scale is baked into the vertices: a triangle mesh shape has no cheap scaling of its own.
  auto mesh = std::make_unique<btTriangleMesh>();
  const auto corner = [&](size_t i) {
    const glm::vec3 v = vertices_[indices_[i]] * scale;
    return btVector3(v.x, v.y, v.z);
  };
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) mesh->addTriangle(corner(i), corner(i + 1), corner(i + 2), false);
  // Bullet's shape points into the triangle mesh without copying it, so both must leave together
  // in `out`.
  out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  out.mesh = std::move(mesh);
  return out;
}
