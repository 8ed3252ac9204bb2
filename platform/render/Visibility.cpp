/*
 * Filters the world's cameras and renderers down to what should be drawn, using only CPU-side
 * state. Both mesh and figure collection run the cheap checks first (mesh present, active, layer),
 * then test a world-space bounding sphere against the six planes of a view-projection matrix.
 * Survivors are appended, so the caller's list is never cleared here.
 */
#include "platform/render/Visibility.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

std::vector<Camera*> Visibility::CamerasInDrawOrder(const World& world) {
  std::vector<Camera*> cameras;
  for (Camera* camera : world.FindAllByType<Camera>())
    if (camera->isActiveAndEnabled()) cameras.push_back(camera);
  // The stable sort keeps cameras of equal depth in the order the world listed them.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

bool Visibility::SphereInFrustum(const glm::mat4& m, const glm::vec3& center, float radius) {
  // Planes of the frustum straight from the rows of the matrix (Gribb and Hartmann).
  const glm::vec4 rowX{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 rowY{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 rowZ{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 rowW{m[0][3], m[1][3], m[2][3], m[3][3]};
  const glm::vec4 planes[6] = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
  // One plane with the whole sphere behind it is enough to reject. A sphere near a corner can be
  // outside yet behind no single plane, and it is kept, so the test errs towards drawing.
  for (const glm::vec4& plane : planes) {
    const float length = glm::length(glm::vec3(plane));
    // The planes are not normalized, so the radius is scaled instead: with a plane of length 2 and
    // a radius of 3, the sphere is rejected below -6.
    if (glm::dot(glm::vec3(plane), center) + plane.w < -radius * length) return false;
  }
  return true;
}

glm::vec4 Visibility::WorldBounds(const MeshRenderer& renderer) {
  const Mesh& mesh = *renderer.mesh;
  const glm::mat4 toWorld = renderer.transform().localToWorld();
  const glm::vec3 center = glm::vec3(toWorld * glm::vec4(mesh.boundsCenter(), 1.0f));
  // The largest axis scale keeps the sphere around the mesh under uneven scaling: scales 1, 2, 3
  // and radius 0.5 give 1.5.
  const float scale = std::max({glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                                glm::length(glm::vec3(toWorld[2]))});
  return {center, mesh.boundsRadius() * scale};
}

void Visibility::CollectMeshes(const World& world, const Camera& camera, float aspect, std::vector<MeshRenderer*>& out) {
  CollectMeshes(world, camera, camera.projectionMatrix(aspect) * camera.viewMatrix(), out);
}

void Visibility::CollectMeshes(const World& world, const Camera& camera, const glm::mat4& viewProjection,
                               std::vector<MeshRenderer*>& out) {
  for (MeshRenderer* renderer : world.FindAllByType<MeshRenderer>()) {
    // The mesh check must come first, because WorldBounds dereferences the mesh.
    if (!renderer->mesh || !renderer->isActiveAndEnabled()) continue;
    if (!camera.DrawsLayer(renderer->gameObject().layer)) continue;
    const glm::vec4 bounds = WorldBounds(*renderer);
    if (!SphereInFrustum(viewProjection, glm::vec3(bounds), bounds.w)) continue;
    out.push_back(renderer);
  }
}

void Visibility::CollectFigures(const World& world, const Camera& camera, const glm::mat4& viewProjection,
                                std::vector<SkinnedMeshRenderer*>& out) {
  for (SkinnedMeshRenderer* figure : world.FindAllByType<SkinnedMeshRenderer>()) {
    if (!figure->mesh || !figure->isActiveAndEnabled()) continue;
    if (!camera.DrawsLayer(figure->gameObject().layer)) continue;
    const glm::vec4 bounds = figure->WorldBounds();
    if (!SphereInFrustum(viewProjection, glm::vec3(bounds), bounds.w)) continue;
    out.push_back(figure);
  }
}
