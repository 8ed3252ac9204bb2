#pragma once
// A smooth mesh bent by a skeleton: indexed triangles whose corners share smooth normals, each
// corner tied to up to four bones with weights that sum to one. It is made once in the rest
// pose (the bind pose) and shared by every figure that wears it; the GPU bends it each frame
// from the bones' matrices, and Skin does the same on the CPU for bounds and tests.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/VertexColor.h"
#include "platform/render/VertexNormal.h"

struct SkinnedVertex {
  glm::vec3 position;  // bind pose, metres, in the skeleton's root space
  VertexNormal normal; // unit, smooth across the surface, packed
  VertexColor color;   // paint, as four bytes
  glm::u8vec4 bones;   // four bone indices; the vertex attribute hands them to the shader as floats
  glm::vec4 weights;   // of those bones; they sum to one
};

class SkinnedMesh {
 public:
  static constexpr int kMaxBones = 24;  // the skinning shader's matrix array

  // `bindPositions[i]` is bone i's joint in the rest pose; every bone's rest rotation is none.
  SkinnedMesh(std::vector<SkinnedVertex> vertices, std::vector<uint16_t> indices, std::vector<glm::vec3> bindPositions);

  const std::vector<SkinnedVertex>& vertices() const { return vertices_; }
  const std::vector<uint16_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  int boneCount() const { return static_cast<int>(inverseBind_.size()); }
  const std::vector<glm::mat4>& inverseBind() const { return inverseBind_; }
  glm::vec3 boundsMin() const { return boundsMin_; }  // of the bind pose
  glm::vec3 boundsMax() const { return boundsMax_; }
  uint64_t serial() const { return serial_; }

  // Corner positions bent by `skin` (bone world matrix times its inverse bind), in the
  // matrices' space.
  void Skin(const std::vector<glm::mat4>& skin, std::vector<glm::vec3>& out) const;

 private:
  std::vector<SkinnedVertex> vertices_;
  std::vector<uint16_t> indices_;      // three per triangle, counter-clockwise from outside
  std::vector<glm::mat4> inverseBind_; // root space to each bone's rest space
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
  uint64_t serial_;                    // unique for the run; the renderer's upload key
};
