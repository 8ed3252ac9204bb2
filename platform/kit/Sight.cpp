/*
 * Answers whether a camera has a point on screen and whether colliders block the way to it. InLine
 * wants the ray to hit the target itself, while SeesPoint wants it to hit nothing; one object can
 * be ignored, such as the viewer's own.
 */
#include "platform/kit/Sight.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace Sight {

bool InView(const Camera& camera, const glm::vec3& point) {
  const glm::vec3 at = camera.WorldToScreenPoint(point);
  const glm::vec2 screen(camera.screenSize());
  // A point behind the camera can still project inside the screen, so depth must be positive too.
  return at.z > 0.0f && at.x >= 0.0f && at.y >= 0.0f && at.x <= screen.x && at.y <= screen.y;
}

bool Sees(PhysicsWorld& physics, const Camera& camera, const glm::vec3& point, const GameObject& target,
          const GameObject* ignore) {
  return InView(camera, point) && InLine(physics, camera, point, target, ignore);
}

bool InLine(PhysicsWorld& physics, const Camera& camera, const glm::vec3& point, const GameObject& target,
            const GameObject* ignore) {
  const glm::vec3 from = camera.transform().position();
  QueryFilter filter;
  filter.ignoreObject = ignore;
  // The extra metre lets the ray reach a collider whose surface lies just beyond the point.
  const auto hit = physics.RayCast(from, point - from, glm::length(point - from) + 1.0f, filter);
  if (!hit) return false;
  // Climbs the parents, so hitting a limb counts as hitting the figure.
  for (const Transform* t = &hit->gameObject().transform(); t; t = t->parent())
    if (&t->gameObject() == &target) return true;
  return false;
}

bool SeesPoint(PhysicsWorld& physics, const Camera& camera, const glm::vec3& point, const GameObject* ignore) {
  if (!InView(camera, point)) return false;
  const glm::vec3 from = camera.transform().position();
  const float metres = glm::length(point - from);
  QueryFilter filter;
  filter.ignoreObject = ignore;
  // Under a millimetre counts as seen, which also avoids dividing by zero.
  return metres < 1e-3f || !physics.RayCast(from, (point - from) / metres, metres, filter);
}

}  // namespace Sight
