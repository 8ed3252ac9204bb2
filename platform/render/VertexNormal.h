#pragma once
// A unit normal as the GPU is handed it: three signed 10-bit numbers in one 32-bit word (x in
// the lowest bits, then y, then z), -511 to 511 for -1 to 1, a third of the size of three
// floats. A step is a thousandth of the normal, less than a step of the window's colour once
// lit, and the shader normalizes what it reads. Made from a normal of floats (clamped, rounded
// to the nearest step) and read back as one.
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>

struct VertexNormal {
  uint32_t bits = 0;

  VertexNormal() = default;
  // Implicit: every builder works its normals out as floats.
  VertexNormal(const glm::vec3& normal) {  // NOLINT(google-explicit-constructor)
    for (int i = 0; i < 3; ++i) {
      const long step = std::lround(glm::clamp(normal[i], -1.0f, 1.0f) * 511.0f);
      bits |= (static_cast<uint32_t>(step) & 0x3ffu) << (10 * i);
    }
  }
  glm::vec3 xyz() const {
    glm::vec3 n;
    for (int i = 0; i < 3; ++i) {
      const auto step = static_cast<int32_t>(bits << (22 - 10 * i)) >> 22;  // the field's sign carried down
      n[i] = std::max(static_cast<float>(step) / 511.0f, -1.0f);
    }
    return n;
  }
  bool operator==(const VertexNormal&) const = default;
};
