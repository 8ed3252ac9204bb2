#include "platform/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>

// Defined here, where Bullet's types are complete, so the unique_ptrs can delete them.
ColliderShape::ColliderShape() = default;
ColliderShape::~ColliderShape() = default;
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&&) noexcept = default;
