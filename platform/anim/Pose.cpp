#include "platform/anim/Pose.h"

#include "platform/engine/PortableMath.h"
#include "platform/engine/Transform.h"

void Pose::Set(int bone, const glm::quat& rotation) {
  if (bone < 0 || bone >= boneCount()) return;
  rotations_[static_cast<size_t>(bone)] = rotation;
}

void Pose::SetEuler(int bone, const glm::vec3& degrees) { Set(bone, Transform::FromEuler(degrees)); }

glm::quat Pose::Get(int bone) const {
  if (bone < 0 || bone >= boneCount()) return glm::quat(1, 0, 0, 0);
  return rotations_[static_cast<size_t>(bone)];
}

void Pose::SetOffset(int bone, const glm::vec3& metres) {
  if (bone < 0 || bone >= boneCount()) return;
  offsets_[static_cast<size_t>(bone)] = metres;
}

glm::vec3 Pose::GetOffset(int bone) const {
  if (bone < 0 || bone >= boneCount()) return glm::vec3(0.0f);
  return offsets_[static_cast<size_t>(bone)];
}

void Pose::Blend(const Pose& from, const Pose& to, float w, Pose& out) {
  const int n = out.boneCount();
  for (int i = 0; i < n; ++i) {
    out.Set(i, Portable::Slerp(from.Get(i), to.Get(i), w));
    out.SetOffset(i, glm::mix(from.GetOffset(i), to.GetOffset(i), w));
  }
}
