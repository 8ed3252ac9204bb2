/*
 * Takes over a vertex list, measures its bounding box and numbers the mesh from an atomic counter.
 */
#include "platform/render/Mesh.h"

#include <atomic>

namespace {
std::atomic<uint64_t> nextSerial{1};
}

Mesh::Mesh(std::vector<MeshVertex> vertices) : vertices_(std::move(vertices)), serial_(nextSerial++) {
  // An empty mesh keeps a zero box.
  if (vertices_.empty()) return;
  boundsMin_ = boundsMax_ = vertices_.front().position;
  for (const MeshVertex& v : vertices_) {
    boundsMin_ = glm::min(boundsMin_, v.position);
    boundsMax_ = glm::max(boundsMax_, v.position);
  }
}
