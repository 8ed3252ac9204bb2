#pragma once
// The base of every collider: a shape on a game object that rays hit and bodies touch. Without
// a body above it a collider is static and follows its object's transform; with one it moves
// with that body. A trigger touches nothing and tells both sides when an overlap begins.
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class PhysicsBody;
class PhysicsWorld;
struct ColliderShape;

class Collider : public Component {
 public:
  Collider() = default;
  ~Collider() override;

  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  // The pair stops touching (rays still see both). Kept while either side is disabled.
  void IgnoreCollision(Collider& other, bool ignore = true);
  bool IsIgnoring(const Collider& other) const;

  // The body this collider moves with, as of the last physics step or query; null when static.
  PhysicsBody* attachedBody() const { return body_; }

  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  // The shape for the object's current scale. Values that make no shape leave `shape` empty
  // and say why in `error`.
  virtual ColliderShape BuildShape(const glm::vec3& scale) const = 0;
  // Subclasses call it when a value that shapes the collider changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  void Forget(const Collider& other);

  glm::vec3 center_{0.0f};             // shape centre from the object's origin, object axes
  bool isTrigger_ = false;             // overlaps are reported instead of resolved
  std::vector<Ref<Collider>> ignored_; // colliders this one does not touch
  PhysicsWorld* physics_ = nullptr;    // the world this collider is in while enabled
  PhysicsBody* body_ = nullptr;        // set by the world when it groups colliders into bodies
};
