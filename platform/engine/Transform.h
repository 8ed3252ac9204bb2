#pragma once
// Where an object is: a pose relative to its parent, and the hierarchy of parents and children.
// Conventions: metres, degrees for Euler angles, +Y up, forward is -Z, right is +X. Euler
// angles apply z first, then x, then y, so yaw (y) is outermost as a look controller wants.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstring>
#include <string_view>
#include <vector>

class GameObject;
class Scene;

enum class Space { Self, World };

// Told each time a watched transform's world pose goes stale, which is each time its moves()
// grows, so a mirror of poses can keep a list of what moved instead of looking at everything.
class MoveWatch {
 public:
  virtual void Moved() = 0;     // the watched transform's moves() just grew
  virtual void Released() = 0;  // the watched transform is being destroyed
 protected:
  ~MoveWatch() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  GameObject& gameObject() const { return owner_; }

  // Hierarchy
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view path) const;  // "a/b/c" through direct children by name
  Transform* root();
  bool IsChildOf(const Transform& other) const;  // true for itself too

  // Local pose
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  glm::vec3 localEulerAngles() const;
  // A setter handed the value the transform already holds, bit for bit, changes nothing: the
  // world pose it would work out again is the same, so nothing below it is marked as moved.
  void SetLocalPosition(const glm::vec3& p) { Assign(localPosition_, p); }
  void SetLocalRotation(const glm::quat& q) { Assign(localRotation_, glm::normalize(q)); }
  void SetLocalScale(const glm::vec3& s) { Assign(localScale_, s); }
  // Counts every change to any transform in the process (pose, scale or parent), so a system
  // that mirrors poses can tell at a glance that nothing has moved since it last looked.
  static uint64_t changes() { return changes_; }
  // Grows when this transform's world pose may have changed (its own change or one above it)
  // since its world pose was last read, so a mirror can pass over the ones that stayed put.
  uint64_t moves() const { return moves_; }
  // One watch per transform (or none); the watch must call Watch(nullptr) before it goes.
  void Watch(MoveWatch* watch) const { watch_ = watch; }
  MoveWatch* watch() const { return watch_; }
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World pose
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;

  glm::vec3 forward() const;  // world -Z of this object
  glm::vec3 up() const;       // world +Y
  glm::vec3 right() const;    // world +X

  // Movement
  void Translate(const glm::vec3& offset, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);  // about own axes by default
  void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;       // rotation only
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

  // Euler helpers shared with the rest of the engine (degrees, z-x-y order).
  static glm::quat FromEuler(const glm::vec3& degrees);
  static glm::vec3 ToEuler(const glm::quat& q);  // each angle in [0, 360)
  // The rotation whose forward (-Z) points along dir with up as close to worldUp as possible.
  static glm::quat LookRotation(const glm::vec3& dir, const glm::vec3& worldUp = {0, 1, 0});

 private:
  friend class World;
  void SetSceneOfTree(Scene* scene);
  // The world pose is worked out from the parents when asked and kept until this transform or
  // one above it changes: a stale transform's children are always stale too.
  struct WorldPose {
    glm::mat4 matrix;
    glm::quat rotation;
    glm::vec3 scale;
  };
  const WorldPose& World() const;
  void Moved();       // a change of its own pose or parent
  // field := value and Moved(), unless the two are the same bit for bit (so -0 and +0 differ).
  template <typename T>
  void Assign(T& field, const T& value) {
    if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
    field = value;
    Moved();
  }
  void MarkStale();   // this and everything below it

  GameObject& owner_;                         // the object this pose belongs to
  Transform* parent_ = nullptr;               // none for a root
  std::vector<Transform*> children_;          // in the order they were attached
  inline static uint64_t changes_ = 0;        // see changes()
  glm::vec3 localPosition_{0.0f};             // relative to the parent
  glm::quat localRotation_{1, 0, 0, 0};       // relative to the parent
  glm::vec3 localScale_{1.0f};                // relative to the parent
  mutable WorldPose world_{};                 // valid while not stale
  mutable bool stale_ = true;
  uint64_t moves_ = 0;                        // see moves()
  mutable MoveWatch* watch_ = nullptr;        // see Watch(); not part of the pose
};
