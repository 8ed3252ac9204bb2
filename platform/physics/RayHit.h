#pragma once
// One hit of a ray or sphere cast. The pointers stay valid until the end of the frame, since
// the world destroys objects only then; keep a Ref for anything longer.
#include <glm/glm.hpp>

class Collider;
class GameObject;
class PhysicsBody;
class Transform;

struct RayHit {
  glm::vec3 point{0.0f};          // where the ray met the collider (a sphere cast: the contact point)
  glm::vec3 normal{0.0f};         // surface normal there, world space, unit length
  float distance = 0.0f;          // from the origin along the direction (a sphere cast: how far its centre went)
  Collider* collider = nullptr;   // what was hit; never null in a returned hit
  PhysicsBody* body = nullptr;    // the body that collider belongs to, or null for a static collider

  GameObject& gameObject() const;  // the hit collider's object
  Transform& transform() const;
};
