#pragma once
// The transforms a procedural animation moves: bones found by name among the descendants of
// an animated object, each with the rest rotation it had when bound, so a pose is relative
// to however the model was built. A missing bone is skipped, not an error.
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"

class GameObject;
class Pose;
class Transform;

class BoneRig {
 public:
  // An empty name is the animated object itself.
  void Bind(GameObject& root, const std::vector<std::string>& boneNames);
  void Apply(const Pose& pose);
  int boneCount() const { return static_cast<int>(bones_.size()); }
  bool hasBone(int index) const;

  static Transform* FindDescendant(Transform& root, const std::string& name);

 private:
  struct Bone {
    Ref<GameObject> object;       // empty when the model has no such bone
    glm::quat rest{1, 0, 0, 0};   // local rotation when bound
    glm::vec3 restPosition{0.0f}; // local position when bound
    bool shifted = false;         // the last pose moved it off its rest position
  };
  std::vector<Bone> bones_;       // in the setup's bone order
};
