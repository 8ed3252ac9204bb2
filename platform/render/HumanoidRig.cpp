/*
 * Describes a humanoid skeleton as one table of joints, and derives from it both the rest pose and
 * the live object tree. Each row holds an offset from its parent's joint, so a new proportion is
 * entered once and everything below it moves along. Results are stored by part number rather than
 * by row, which lets a row look up its parent directly as long as that parent came earlier.
 */
#include "platform/render/HumanoidRig.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

const std::array<HumanoidJoint, HumanoidRig::kBoneCount>& HumanoidRig::Joints() {
  using P = HumanoidPart;
  // Parents come before children, so building in this order always finds the parent made.
  static const std::array<HumanoidJoint, kBoneCount> joints{{
      {P::Hips, P::Hips, {0, kHipHeight, 0}, "Hips"},
      {P::Torso, P::Hips, {0, 0.10f, 0}, "Torso"},
      {P::Chest, P::Torso, {0, 0.20f, 0}, "Chest"},
      {P::Neck, P::Chest, {0, 0.22f, 0}, "Neck"},
      {P::Head, P::Neck, {0, 0.09f, 0}, "Head"},
      {P::UpperArmLeft, P::Chest, {-0.19f, 0.17f, 0}, "UpperArmLeft"},
      {P::LowerArmLeft, P::UpperArmLeft, {0, -0.29f, 0}, "LowerArmLeft"},
      {P::HandLeft, P::LowerArmLeft, {0, -0.26f, 0}, "HandLeft"},
      {P::UpperArmRight, P::Chest, {0.19f, 0.17f, 0}, "UpperArmRight"},
      {P::LowerArmRight, P::UpperArmRight, {0, -0.29f, 0}, "LowerArmRight"},
      {P::HandRight, P::LowerArmRight, {0, -0.26f, 0}, "HandRight"},
      {P::UpperLegLeft, P::Hips, {-0.1f, -0.05f, 0}, "UpperLegLeft"},
      {P::LowerLegLeft, P::UpperLegLeft, {0, -0.43f, 0}, "LowerLegLeft"},
      {P::FootLeft, P::LowerLegLeft, {0, -0.44f, 0}, "FootLeft"},
      {P::UpperLegRight, P::Hips, {0.1f, -0.05f, 0}, "UpperLegRight"},
      {P::LowerLegRight, P::UpperLegRight, {0, -0.43f, 0}, "LowerLegRight"},
      {P::FootRight, P::LowerLegRight, {0, -0.44f, 0}, "FootRight"},
  }};
  return joints;
}

const std::array<glm::vec3, HumanoidRig::kBoneCount>& HumanoidRig::RestPositions() {
  static const std::array<glm::vec3, kBoneCount> positions = [] {
    std::array<glm::vec3, kBoneCount> out{};
    for (const HumanoidJoint& joint : Joints()) {
      const auto i = static_cast<size_t>(joint.part);
      // The root names itself as parent, so its offset is taken as it stands; other joints add
      // theirs to a finished parent. A foot comes to 1.0 - 0.05 - 0.43 - 0.44 = 0.08 m, the
      // ankle's height above the ground.
      out[i] = joint.part == joint.parent ? joint.offset : out[static_cast<size_t>(joint.parent)] + joint.offset;
    }
    return out;
  }();
  return positions;
}

GameObject* HumanoidRig::Build(World& world, Transform* parent, std::shared_ptr<const SkinnedMesh> mesh, int layer,
                               const Material& material) {
  std::array<GameObject*, kBoneCount> made{};
  for (const HumanoidJoint& joint : Joints()) {
    Transform* above = joint.part == joint.parent ? parent : &made[static_cast<size_t>(joint.parent)]->transform();
    GameObject* bone = world.Create(joint.name, above);
    bone->layer = layer;
    bone->transform().SetLocalPosition(joint.offset);
    made[static_cast<size_t>(joint.part)] = bone;
  }
  // The renderer goes on slot 0, which the code takes to be the hips, so that part must keep the
  // value 0.
  auto* skin = made[0]->AddComponent<SkinnedMeshRenderer>();
  skin->mesh = std::move(mesh);
  skin->material = material;
  // Bones are listed by part number, not in table order, so the mesh's bone indices must follow
  // the same numbering.
  for (GameObject* bone : made) skin->bones.emplace_back(bone);
  return made[0];
}
