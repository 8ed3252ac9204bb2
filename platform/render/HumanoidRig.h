#pragma once
// Puts the humanoid's parts together as a tree of objects, one per part, each with its mesh,
// so animation poses the figure by turning the parts' transforms at their joints. The joint
// table says where each part hangs from its parent in the rest pose (feet on the ground).
#include <array>
#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"

class GameObject;
class Transform;
class World;

struct HumanoidJoint {
  HumanoidPart part;
  HumanoidPart parent;   // itself for the root (the hips)
  glm::vec3 offset;      // from the parent's joint, metres, rest pose
  const char* name;      // the object's name, found with Transform::Find
};

class HumanoidRig {
 public:
  static constexpr float kHipHeight = 1.0f;  // the root's height above the feet
  static const std::array<HumanoidJoint, static_cast<size_t>(HumanoidPart::Count)>& Joints();
  // Builds the figure under `parent` (a root when null) on `layer`; returns the hips object.
  // Paths below it read "Torso/Head", "Torso/UpperArmLeft/LowerArmLeft", "UpperLegRight/LowerLegRight".
  static GameObject* Build(World& world, Transform* parent, const HumanoidMeshes& meshes, int layer = 0,
                           const Material& material = {});
};
