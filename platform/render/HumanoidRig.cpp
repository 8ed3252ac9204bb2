#include "platform/render/HumanoidRig.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/MeshRenderer.h"

const std::array<HumanoidJoint, static_cast<size_t>(HumanoidPart::Count)>& HumanoidRig::Joints() {
  using P = HumanoidPart;
  // Parents come before children, so building in this order always finds the parent made.
  static const std::array<HumanoidJoint, static_cast<size_t>(P::Count)> joints{{
      {P::Hips, P::Hips, {0, kHipHeight, 0}, "Hips"},
      {P::Torso, P::Hips, {0, 0.08f, 0}, "Torso"},
      {P::Head, P::Torso, {0, 0.5f, 0}, "Head"},
      {P::UpperArmLeft, P::Torso, {-0.29f, 0.42f, 0}, "UpperArmLeft"},
      {P::LowerArmLeft, P::UpperArmLeft, {0, -0.3f, 0}, "LowerArmLeft"},
      {P::UpperArmRight, P::Torso, {0.29f, 0.42f, 0}, "UpperArmRight"},
      {P::LowerArmRight, P::UpperArmRight, {0, -0.3f, 0}, "LowerArmRight"},
      {P::UpperLegLeft, P::Hips, {-0.1f, -0.06f, 0}, "UpperLegLeft"},
      {P::LowerLegLeft, P::UpperLegLeft, {0, -0.44f, 0}, "LowerLegLeft"},
      {P::UpperLegRight, P::Hips, {0.1f, -0.06f, 0}, "UpperLegRight"},
      {P::LowerLegRight, P::UpperLegRight, {0, -0.44f, 0}, "LowerLegRight"},
  }};
  return joints;
}

GameObject* HumanoidRig::Build(World& world, Transform* parent, const HumanoidMeshes& meshes, int layer,
                               const Material& material) {
  std::array<GameObject*, static_cast<size_t>(HumanoidPart::Count)> made{};
  for (const HumanoidJoint& joint : Joints()) {
    const auto index = static_cast<size_t>(joint.part);
    Transform* above = joint.part == joint.parent ? parent : &made[static_cast<size_t>(joint.parent)]->transform();
    GameObject* part = world.Create(joint.name, above);
    part->layer = layer;
    part->transform().SetLocalPosition(joint.offset);
    part->AddComponent<MeshRenderer>(meshes[joint.part], material);
    made[index] = part;
  }
  return made[0];
}
