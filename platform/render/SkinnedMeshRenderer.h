#pragma once
// Draws a shared skinned mesh bent by the bones it is bound to: the figure's own objects, one
// per bone, whatever moves them (an animator, an aim solver, a ragdoll's bodies). Cameras draw
// it when its object's layer is in their culling mask and it is enabled on an active object.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Material.h"

class SkinnedMesh;

class SkinnedMeshRenderer : public Component {
 public:
  std::shared_ptr<const SkinnedMesh> mesh;  // nothing is drawn without one
  std::vector<Ref<GameObject>> bones;       // bone i of the mesh; a missing one keeps its rest pose
  Material material;                        // tint and shading switches

  // Bone world matrix times its inverse bind, one per bone of the mesh, into `out`.
  void SkinMatrices(std::vector<glm::mat4>& out) const;
  // World-space sphere round the posed figure: xyz centre, w radius.
  glm::vec4 WorldBounds() const;
};
