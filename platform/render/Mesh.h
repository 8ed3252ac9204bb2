#pragma once
// A drawable shape: flat-shaded triangles, three vertices each, every vertex carrying its
// face's normal and a colour. Meshes are built once on the CPU and shared by pointer; the
// renderer uploads one the first time it draws it, keyed by its serial number.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/VertexColor.h"
#include "platform/render/VertexNormal.h"

struct MeshVertex {
  glm::vec3 position;  // object space, metres
  VertexNormal normal; // unit face normal, packed
  VertexColor color;   // paint, as four bytes
};

class Mesh {
 public:
  explicit Mesh(std::vector<MeshVertex> vertices);

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  size_t triangleCount() const { return vertices_.size() / 3; }
  glm::vec3 boundsMin() const { return boundsMin_; }
  glm::vec3 boundsMax() const { return boundsMax_; }
  glm::vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
  float boundsRadius() const { return glm::length(boundsMax_ - boundsMin_) * 0.5f; }
  uint64_t serial() const { return serial_; }

 private:
  std::vector<MeshVertex> vertices_;  // three per triangle, counter-clockwise from outside
  glm::vec3 boundsMin_{0.0f};         // axis-aligned box around every vertex
  glm::vec3 boundsMax_{0.0f};
  uint64_t serial_;                   // unique for the run; the renderer's upload key
};
