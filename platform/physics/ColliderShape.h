#pragma once
// What a collider hands the physics world when it is built: the Bullet shape, the data that
// shape reads in place, and where the shape's origin sits relative to the object's origin.
// Only the physics folder's sources use it; Bullet's types stay declared, not included.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

class btCollisionShape;
class btStridingMeshInterface;

struct ColliderShape {
  ColliderShape();
  ~ColliderShape();
  ColliderShape(ColliderShape&&) noexcept;
  ColliderShape& operator=(ColliderShape&&) noexcept;

  // The data before the shape, so the shape that points into it goes first.
  std::vector<float> heights;                     // the samples a height-field shape points into
  std::unique_ptr<btStridingMeshInterface> mesh;  // the triangles a mesh shape points into
  std::unique_ptr<btCollisionShape> shape;        // null when the collider's values make no shape
  glm::vec3 offset{0.0f};                         // shape origin from the object's origin, scaled, object axes
  bool canJoinBody = true;                        // false: always stands alone, even under a body
  std::string error;                              // why there is no shape
};
