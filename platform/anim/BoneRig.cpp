/*
 * Binds a list of bone names to transforms and lays poses over the rest values captured at that
 * moment. Bind has to come before Apply, and binding again takes whatever the bones hold then as
 * the new rest.
 */
#include "platform/anim/BoneRig.h"

#include "platform/anim/Pose.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

// Searches depth first, so with duplicate names the first match in child order wins. The root
// itself is not tested.
Transform* BoneRig::FindDescendant(Transform& root, const std::string& name) {
  for (Transform* child : root.children()) {
    if (child->gameObject().name == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

void BoneRig::Bind(GameObject& root, const std::vector<std::string>& boneNames) {
  bones_.clear();
  bones_.reserve(boneNames.size());
  for (const std::string& name : boneNames) {
    Transform* t = name.empty() ? &root.transform() : FindDescendant(root.transform(), name);
    Bone bone;
    if (t) {
      bone.object = Ref<GameObject>(&t->gameObject());
      bone.rest = t->localRotation();
      bone.restPosition = t->localPosition();
    }
    // A missing bone still takes a slot, keeping indices in line with the pose.
    bones_.push_back(bone);
  }
}

bool BoneRig::hasBone(int index) const {
  return index >= 0 && index < boneCount() && static_cast<bool>(bones_[static_cast<size_t>(index)].object);
}

void BoneRig::Apply(const Pose& pose) {
  for (size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    GameObject* object = bone.object.get();
    if (!object) continue;
    Transform& t = object->transform();
    t.SetLocalRotation(bone.rest * pose.Get(static_cast<int>(i)));
    // Positions are left alone unless a pose shifts the bone, so whoever else places an
    // animated object (the sights moving a weapon) keeps doing so.
    const glm::vec3 offset = pose.GetOffset(static_cast<int>(i));
    const bool shift = glm::dot(offset, offset) > 0.0f;
    // The step after a shift ends writes once more, to put the bone back at its rest position.
    if (shift || bone.shifted) t.SetLocalPosition(bone.restPosition + offset);
    bone.shifted = shift;
  }
}
