#pragma once
// One moment of a procedural animation: a rotation for each bone of a rig, relative to the
// bone's rest rotation, and a shift from its rest position (how a crouch or a fall lowers the
// hips). Pose functions write it; the rig applies it to the transforms.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

class Pose {
 public:
  explicit Pose(int boneCount = 0)
      : rotations_(static_cast<size_t>(boneCount), glm::quat(1, 0, 0, 0)), offsets_(static_cast<size_t>(boneCount), glm::vec3(0.0f)) {}

  int boneCount() const { return static_cast<int>(rotations_.size()); }
  void Resize(int boneCount) {
    rotations_.assign(static_cast<size_t>(boneCount), glm::quat(1, 0, 0, 0));
    offsets_.assign(static_cast<size_t>(boneCount), glm::vec3(0.0f));
  }
  void Reset() {
    std::fill(rotations_.begin(), rotations_.end(), glm::quat(1, 0, 0, 0));
    std::fill(offsets_.begin(), offsets_.end(), glm::vec3(0.0f));
  }
  // Bones beyond the rig are ignored, so a pose written for a full body also fits a smaller rig.
  void Set(int bone, const glm::quat& rotation);
  void SetEuler(int bone, const glm::vec3& degrees);  // engine Euler order
  glm::quat Get(int bone) const;
  void SetOffset(int bone, const glm::vec3& metres);  // in the parent's axes
  glm::vec3 GetOffset(int bone) const;

  // out := a blend from `from` (w = 0) to `to` (w = 1), bone by bone.
  static void Blend(const Pose& from, const Pose& to, float w, Pose& out);

 private:
  std::vector<glm::quat> rotations_;  // by bone index; identity is the rest pose
  std::vector<glm::vec3> offsets_;    // by bone index; zero is the rest position
};

// Writes the pose at `seconds` into the state (`normalized` is seconds / length, wrapped for
// looping states, held at 1 for those that play once).
using PoseFunction = std::function<void(float seconds, float normalized, Pose& out)>;
