#pragma once
// Puts a humanoid's skeleton together as a tree of objects, one per bone, and dresses it in one
// skinned mesh that follows the bones, so animation poses the figure by turning the bones at
// their joints and a ragdoll moves the same bones. The joint table says where each bone hangs
// from its parent in the rest pose (feet on the ground, arms down, facing -Z).
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshLibrary.h"

class GameObject;
class SkinnedMesh;
class Transform;
class World;

struct HumanoidJoint {
  HumanoidPart part;
  HumanoidPart parent;   // itself for the root (the hips)
  glm::vec3 offset;      // from the parent's joint, metres, rest pose
  const char* name;      // the object's name, found with BoneRig::FindDescendant
};

class HumanoidRig {
 public:
  static constexpr float kHipHeight = 1.0f;  // the root's height above the feet
  static constexpr int kBoneCount = static_cast<int>(HumanoidPart::Count);
  static const std::array<HumanoidJoint, kBoneCount>& Joints();
  // Each bone's joint in the rest pose, relative to the figure's feet.
  static const std::array<glm::vec3, kBoneCount>& RestPositions();
  // Builds the figure under `parent` (a root when null) on `layer`, wearing `mesh`; returns the
  // hips object, which carries the skinned renderer. Paths below it read "Torso/Chest/Neck/Head",
  // "Torso/Chest/UpperArmLeft/LowerArmLeft/HandLeft", "UpperLegRight/LowerLegRight/FootRight".
  static GameObject* Build(World& world, Transform* parent, std::shared_ptr<const SkinnedMesh> mesh, int layer = 0,
                           const Material& material = {});
};
