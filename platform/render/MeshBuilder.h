#pragma once
// Puts flat-shaded shapes together: triangles, quads and the primitive solids, each placed by
// a transform and painted one colour, then merged into one Mesh. The mesh library builds every
// model of the game with it.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

class MeshBuilder {
 public:
  // Where the next shapes go; shapes are made around the origin and moved by this matrix.
  void SetPlacement(const glm::mat4& placement) { placement_ = placement; }
  void ResetPlacement() { placement_ = glm::mat4(1.0f); }

  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);  // counter-clockwise
  void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color);
  // Solids centred on the origin (before placement); cylinders and cones stand along +Y.
  void AddBox(glm::vec3 center, glm::vec3 size, glm::vec4 color);
  void AddCylinder(glm::vec3 base, float radius, float height, int sides, glm::vec4 color);
  void AddCone(glm::vec3 base, float radius, float height, int sides, glm::vec4 color);
  void AddFrustum(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides, glm::vec4 color);
  void AddSphere(glm::vec3 center, float radius, int rings, int segments, glm::vec4 color);
  void AddCapsule(glm::vec3 base, float radius, float height, int rings, int segments, glm::vec4 color);
  void Append(const Mesh& mesh);  // through the current placement

  bool empty() const { return vertices_.empty(); }
  std::shared_ptr<const Mesh> Build() const;

 private:
  glm::vec3 Place(glm::vec3 p) const { return glm::vec3(placement_ * glm::vec4(p, 1.0f)); }

  std::vector<MeshVertex> vertices_;  // what Build will hand over
  glm::mat4 placement_{1.0f};         // applied to every shape added
};
