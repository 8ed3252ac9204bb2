#pragma once
// A collider made of triangles: buildings, rocks, any static surface that no box fits. It never
// moves with a body (Bullet cannot push a body made of loose triangles); under a body it stands
// alone and follows its own transform.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider.h"

class MeshCollider : public Collider {
 public:
  // Three indices per triangle into `vertices` (object space). An index out of range or a count
  // not divisible by three logs an error and keeps the triangles this collider had.
  bool SetTriangles(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

 protected:
  ColliderShape BuildShape(const glm::vec3& scale) const override;

 private:
  std::vector<glm::vec3> vertices_;  // object space, before the object's scale
  std::vector<uint32_t> indices_;    // three per triangle
};
