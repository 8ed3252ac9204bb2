#pragma once
// A vertex colour as the GPU is handed it: four bytes, 0 to 255 for 0 to 1 in each channel,
// a quarter of the size of four floats in the meshes kept on the CPU and in the driver's vertex
// buffers. Vertex colours are paint (0 to 1; light and tint are applied by the shader), and a
// step of 1/255 is the window's own step, so the picture is the same to the eye. Made from a
// colour of floats (clamped, rounded to the nearest step) and read back as one.
#include <cstdint>
#include <glm/glm.hpp>

struct VertexColor {
  uint8_t bytes[4] = {0, 0, 0, 255};  // red, green, blue, straight alpha

  VertexColor() = default;
  // Implicit: every builder holds its colours as floats.
  VertexColor(const glm::vec4& color) {  // NOLINT(google-explicit-constructor)
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(glm::clamp(color[i], 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  glm::vec4 rgba() const { return glm::vec4(bytes[0], bytes[1], bytes[2], bytes[3]) / 255.0f; }
  bool operator==(const VertexColor&) const = default;
};
