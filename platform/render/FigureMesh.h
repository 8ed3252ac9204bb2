#pragma once
// Makes a humanoid's skinned mesh from its look: a smooth body of tapered rings round the rig's
// bones (hips to neck, shoulders, arms, hands, legs, feet) and a head with a face, dressed in the
// look's gear. Each ring is tied to its own bone and, near a joint, partly to the neighbour, so
// elbows and knees bend without tearing. The same look always gives the same mesh.
#include <memory>

struct HumanoidLook;
class SkinnedMesh;

class FigureMesh {
 public:
  static std::shared_ptr<const SkinnedMesh> Build(const HumanoidLook& look);
};
