#pragma once
// What a person behind a camera can see: a point in the picture the camera draws (in front of
// it, inside the frame) whose line from the camera first meets the object looked for, not a
// wall, a rock or another figure. The scripted player's eyes; a person's reaction time and aim
// go on top of it.
#include <glm/glm.hpp>

class Camera;
class GameObject;
class PhysicsWorld;

namespace Sight {

// In front of the camera and inside its picture.
bool InView(const Camera& camera, const glm::vec3& point);
// The first collider a ray from the camera to the point meets belongs to `target` (the object or
// one below it), wherever the camera looks; colliders of `ignore` (the viewer's own body) are
// seen through.
bool InLine(PhysicsWorld& physics, const Camera& camera, const glm::vec3& point, const GameObject& target,
            const GameObject* ignore);
// A thing with nothing solid of its own (a pickup, which is only a trigger to walk into): in the
// picture, and no collider between the camera and the point.
bool SeesPoint(PhysicsWorld& physics, const Camera& camera, const glm::vec3& point, const GameObject* ignore);
// Both: in the picture, and nothing in front of it.
bool Sees(PhysicsWorld& physics, const Camera& camera, const glm::vec3& point, const GameObject& target,
          const GameObject* ignore);

}  // namespace Sight
