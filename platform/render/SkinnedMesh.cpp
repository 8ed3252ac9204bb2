/*
 * Prepares a bind-pose mesh for skinning and can bend its corners on the CPU. The constructor
 * derives the inverse binds, the bounds and a serial; Skin then only reads the mesh.
 */
#include "platform/render/SkinnedMesh.h"

#include <atomic>
#include <glm/gtc/matrix_transform.hpp>

namespace {
std::atomic<uint64_t> nextSerial{1u << 30};  // apart from the flat meshes' serials
}

SkinnedMesh::SkinnedMesh(std::vector<SkinnedVertex> vertices, std::vector<uint16_t> indices, std::vector<glm::vec3> bindPositions)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), serial_(nextSerial++) {
  inverseBind_.reserve(bindPositions.size());
  // With no rest rotation the inverse is a plain shift: a joint at height 1 takes a corner at 1.2
  // to 0.2.
  for (const glm::vec3& joint : bindPositions) inverseBind_.push_back(glm::translate(glm::mat4(1.0f), -joint));
  if (vertices_.empty()) return;
  boundsMin_ = boundsMax_ = vertices_.front().position;
  for (const SkinnedVertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}

void SkinnedMesh::Skin(const std::vector<glm::mat4>& skin, std::vector<glm::vec3>& out) const {
  out.clear();
  out.reserve(vertices_.size());
  for (const SkinnedVertex& v : vertices_) {
    glm::vec4 p(0.0f);
    for (int i = 0; i < 4; ++i) {
      // Unused slots have zero weight, so their bone index is never looked at.
      if (v.weights[i] <= 0.0f) continue;
      const auto bone = static_cast<size_t>(v.bones[i]);
      if (bone < skin.size()) p += v.weights[i] * (skin[bone] * glm::vec4(v.position, 1.0f));
    }
    out.emplace_back(p);
  }
}
