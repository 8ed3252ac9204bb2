/*
 * Stores each pose relative to its parent and works out the world pose only when it is asked for.
 * A change of pose or parent goes through Moved, which marks the transform and everything below it
 * stale; the next World call rebuilds the pose from the nearest fresh ancestor down and keeps it.
 * World setters first convert their value into the parent's space, then store it as a local one.
 * Reading a world pose writes that cache, so even const calls on one hierarchy must not overlap
 * between threads.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/matrix_decompose.hpp>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"

namespace {
// a * b as glm works it out, column by column, ((a0 * bj.x + a1 * bj.y) + a2 * bj.z) + a3 * bj.w,
// the same operations in the same order, so the same bits; with SSE four rows at a time. A
// figure's bones work out their world poses a million times a team match.
glm::mat4 Product(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE__)
  // Unaligned loads, because a glm::mat4 need not start on a 16-byte boundary.
  const __m128 a0 = _mm_loadu_ps(&a[0][0]), a1 = _mm_loadu_ps(&a[1][0]), a2 = _mm_loadu_ps(&a[2][0]),
               a3 = _mm_loadu_ps(&a[3][0]);
  glm::mat4 out;
  for (int j = 0; j < 4; ++j) {
    const __m128 x = _mm_mul_ps(a0, _mm_set1_ps(b[j][0]));
    const __m128 y = _mm_mul_ps(a1, _mm_set1_ps(b[j][1]));
    const __m128 z = _mm_mul_ps(a2, _mm_set1_ps(b[j][2]));
    const __m128 w = _mm_mul_ps(a3, _mm_set1_ps(b[j][3]));
    _mm_storeu_ps(&out[j][0], _mm_add_ps(_mm_add_ps(_mm_add_ps(x, y), z), w));
  }
  return out;
#else
  return a * b;
#endif
}

// m * v as glm works it out, (m0 * v.x + m1 * v.y) + (m2 * v.z + m3 * v.w), likewise.
glm::vec4 Product(const glm::mat4& m, const glm::vec4& v) {
#if defined(__SSE__)
  const __m128 low = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&m[0][0]), _mm_set1_ps(v.x)),
                                _mm_mul_ps(_mm_loadu_ps(&m[1][0]), _mm_set1_ps(v.y)));
  const __m128 high = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&m[2][0]), _mm_set1_ps(v.z)),
                                 _mm_mul_ps(_mm_loadu_ps(&m[3][0]), _mm_set1_ps(v.w)));
  glm::vec4 out;
  _mm_storeu_ps(&out[0], _mm_add_ps(low, high));
  return out;
#else
  return m * v;
#endif
}

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270, while 725 becomes 5.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 359.9995f) d = 0;  // keep -0.0001 from reading as 359.9999
  return d;
}
}  // namespace

Transform::~Transform() {
  if (watch_) watch_->Released();
  // The world detaches children before freeing; this only keeps a stray parent link harmless.
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Orphans keep their local values, which now count as world values, so their cached world poses
  // no longer hold.
  for (Transform* child : children_) {
    child->parent_ = nullptr;
    child->MarkStale();
  }
  ++changes_;
}

// changes_ grows even if the transform is stale already, while MarkStale then stops early. Two
// changes with no World call in between raise changes_ twice but moves_ at most once.
void Transform::Moved() {
  ++changes_;
  MarkStale();
}

// A watch hears of the first change after a fresh pose and then nothing until World has cleared
// stale_ again, so a mirror must read the world pose to be told of the next move.
void Transform::MarkStale() {
  if (stale_) return;  // everything below is stale already
  stale_ = true;
  ++moves_;
  if (watch_) watch_->Moved();
  for (Transform* child : children_) child->MarkStale();
}

const Transform::WorldPose& Transform::World() const {
  if (!stale_) return world_;
  // Applied to a point from right to left: scale, then rotation, then translation.
  const glm::mat4 local = Product(Product(glm::translate(glm::mat4(1), localPosition_), glm::mat4_cast(localRotation_)),
                                  glm::scale(glm::mat4(1), localScale_));
  if (parent_) {
    // The parent is brought up to date before stale_ is cleared here. That keeps a fresh transform
    // from having a stale ancestor, which the early return in MarkStale relies on.
    const WorldPose& above = parent_->World();
    // The scale is a plain product per axis and ignores rotation; a turned child under an unevenly
    // scaled parent is skewed, and only the matrix shows that.
    world_ = {Product(above.matrix, local), above.rotation * localRotation_, above.scale * localScale_};
  } else {
    world_ = {local, localRotation_, localScale_};
  }
  stale_ = false;
  return world_;
}

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // z first, then x, then y about the parent's axes.
  return Portable::AngleAxis(r.y, glm::vec3(0, 1, 0)) * Portable::AngleAxis(r.x, glm::vec3(1, 0, 0)) *
         Portable::AngleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
  // The angles of FromEuler back from the turn's matrix (y about the parent, then x, then z).
  const glm::mat4 m = glm::mat4_cast(glm::normalize(q));
  const float y = Portable::Atan2(m[2][0], m[2][2]);
  // The root cannot be negative, so x comes out between -90 and 90 before wrapping. Angles of
  // (100, 0, 0) therefore come back as about (80, 180, 180), which is the same turn.
  const float x = Portable::Atan2(-m[2][1], std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]));
  // z is read after y has been turned back out. Looking straight up or down, y and z turn about
  // the same line, and this gives z whatever y did not take.
  const float s = Portable::Sin(y), c = Portable::Cos(y);
  const float z = Portable::Atan2(s * m[1][2] - c * m[1][0], c * m[0][0] - s * m[0][2]);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& dir, const glm::vec3& worldUp) {
  const float len = glm::length(dir);
  if (len < 1e-6f) return {1, 0, 0, 0};
  const glm::vec3 f = dir / len;
  glm::vec3 up = worldUp;
  // An up nearly parallel to f would make the cross product vanish. World Y stands in for it, or Z
  // when f itself is close to vertical: f = (0, 1, 0) takes Z.
  if (std::abs(glm::dot(glm::normalize(up), f)) > 0.9999f) up = std::abs(f.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
  const glm::vec3 right = glm::normalize(glm::cross(f, up));
  const glm::vec3 trueUp = glm::cross(right, f);
  glm::mat3 m;
  m[0] = right;
  m[1] = trueUp;
  m[2] = -f;  // forward is -Z
  return glm::normalize(glm::quat_cast(m));
}

// Without keepWorldPose the local values stay and are read against the new parent. Detaching to no
// parent leaves the scene as it was.
void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  // The world pose is read before the link changes; afterwards it would be worked out from the new
  // parent.
  const glm::vec3 p = position();
  const glm::quat q = rotation();
  const glm::vec3 s = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  // The new link changes the world pose though no local value was touched, so Assign would not
  // notice it.
  Moved();
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    SetPositionAndRotation(p, q);
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. On an axis where the parent
    // is nearly 0 the world value is kept, to avoid dividing by zero.
    for (int i = 0; i < 3; ++i) localScale_[i] = std::abs(ps[i]) > 1e-6f ? s[i] / ps[i] : s[i];
    Moved();
  }
  // A subtree belongs to the scene of its root, so it is unloaded with it.
  if (parent_) SetSceneOfTree(parent_->owner_.scene_);
}

void Transform::SetSceneOfTree(Scene* scene) {
  owner_.scene_ = scene;
  for (Transform* c : children_) c->SetSceneOfTree(scene);
}

// An empty path gives this transform itself. Of several children with the same name the first
// attached is taken, with no return to the others if the rest of the path fails below it. Inactive
// objects are found too.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->owner_.name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { Assign(localRotation_, FromEuler(degrees)); }

glm::mat4 Transform::localToWorld() const { return World().matrix; }

// Inverted anew on each call and not cached, so keep the result when converting many points.
glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

// Needs only the parent's pose, so it does not rebuild this transform's own pose or clear its
// stale_.
glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(Product(parent_->World().matrix, glm::vec4(localPosition_, 1))) : localPosition_;
}

glm::quat Transform::rotation() const { return World().rotation; }
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
glm::vec3 Transform::lossyScale() const { return World().scale; }

void Transform::SetPosition(const glm::vec3& p) {
  Assign(localPosition_, parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1)) : p);
}

// World rotation is parent times local, so local is the parent's inverse times world.
void Transform::SetRotation(const glm::quat& q) { Assign(localRotation_, glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q)); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, -1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

// A Self offset is turned but not scaled: one unit forward is one metre whatever the object's
// scale.
void Transform::Translate(const glm::vec3& offset, Space space) {
  SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat delta = FromEuler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
  // A zero axis has no direction to normalize, so nothing turns.
  if (glm::length(axis) < 1e-9f) return;
  const glm::quat delta = Portable::AngleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * delta);
  else
    SetRotation(delta * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  if (glm::length(axis) < 1e-9f) return;
  const glm::quat delta = Portable::AngleAxis(glm::radians(degrees), glm::normalize(axis));
  // The arm from the point is turned and so is the object, like a body on a rod. At (1, 0, 0), 90
  // degrees about +Y through the origin leads to (0, 0, -1).
  SetPositionAndRotation(point + delta * (position() - point), delta * rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(LookRotation(dir, worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(Product(World().matrix, glm::vec4(p, 1))); }
// Points take position, rotation and scale into account; the direction calls below use rotation
// alone, so lengths are kept.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocal() * glm::vec4(p, 1)); }
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
