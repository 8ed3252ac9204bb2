#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/SkinnedMesh.h"

void SkinnedMeshRenderer::SkinMatrices(std::vector<glm::mat4>& out) const {
  out.clear();
  if (!mesh) return;
  const auto& inverseBind = mesh->inverseBind();
  const glm::mat4 root = transform().localToWorld();
  for (size_t i = 0; i < inverseBind.size(); ++i) {
    const GameObject* bone = i < bones.size() ? bones[i].get() : nullptr;
    // A lost bone stays where the rest pose put it, carried by the renderer's object.
    out.push_back(bone ? bone->transform().localToWorld() * inverseBind[i] : root);
  }
}

glm::vec4 SkinnedMeshRenderer::WorldBounds() const {
  // The bones' joints bound the figure well enough: the flesh stays within a limb's reach of
  // some joint, whatever the pose.
  constexpr float kFlesh = 0.45f;
  glm::vec3 lo(1e30f), hi(-1e30f);
  bool any = false;
  for (const Ref<GameObject>& bone : bones)
    if (const GameObject* b = bone.get()) {
      const glm::vec3 p = b->transform().position();
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      any = true;
    }
  if (!any) return {transform().position(), 2.0f};
  return {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + kFlesh};
}
