#pragma once
// Decides what gets drawn, with no GPU involved: which cameras draw and in what order, and
// which meshes a camera sees (its culling mask, the objects' active and enabled state, and its
// view frustum including the far clip). The renderer draws exactly what this returns, so the
// same rules can be checked in headless tests.
#include <glm/glm.hpp>
#include <vector>

class Camera;
class MeshRenderer;
class SkinnedMeshRenderer;
class World;

class Visibility {
 public:
  // Enabled cameras on active objects, lowest depth first; equal depths keep creation order.
  static std::vector<Camera*> CamerasInDrawOrder(const World& world);
  // Meshes `camera` draws into a viewport of the given aspect, appended to `out`.
  static void CollectMeshes(const World& world, const Camera& camera, float aspect, std::vector<MeshRenderer*>& out);
  // The same inside a given frustum (the renderer's, whose far distance may be nearer).
  static void CollectMeshes(const World& world, const Camera& camera, const glm::mat4& viewProjection,
                            std::vector<MeshRenderer*>& out);
  // Skinned figures the camera draws through `viewProjection`, by the same rules.
  static void CollectFigures(const World& world, const Camera& camera, const glm::mat4& viewProjection,
                             std::vector<SkinnedMeshRenderer*>& out);
  // Whether a sphere lies at least partly inside the frustum of a view-projection matrix.
  static bool SphereInFrustum(const glm::mat4& viewProjection, const glm::vec3& center, float radius);
  // World-space bounding sphere of a mesh renderer, xyz centre and w radius.
  static glm::vec4 WorldBounds(const MeshRenderer& renderer);
};
