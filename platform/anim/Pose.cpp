#include "platform/anim/Pose.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/engine/PortableMath.h"
#include "platform/engine/Transform.h"

void Pose::Set(int bone, const glm::quat& rotation) {
  if (bone < 0 || bone >= boneCount()) return;
  rotations_[static_cast<size_t>(bone)] = rotation;
}

void Pose::SetEuler(int bone, const glm::vec3& degrees) {
  // Most bones of a pose hold fixed angles (a stance, a grip) and every animated figure asks
  // for them every frame: the turn worked out for a set of angles is kept, keyed by their
  // bits, so only angles that change cost the sines again. The same bits give the same turn.
  struct Kept {
    glm::vec3 degrees{0.0f};
    glm::quat turn{1, 0, 0, 0};
    bool used = false;
  };
  thread_local std::array<Kept, 512> kept{};
  uint32_t bits[3];
  std::memcpy(bits, &degrees, sizeof bits);
  const uint32_t slot = (bits[0] * 0x9E3779B1u ^ bits[1] * 0x85EBCA77u ^ bits[2] * 0xC2B2AE3Du) >> 23;
  Kept& k = kept[slot];
  if (!k.used || std::memcmp(&k.degrees, &degrees, sizeof bits) != 0) k = {degrees, Transform::FromEuler(degrees), true};
  Set(bone, k.turn);
}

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
