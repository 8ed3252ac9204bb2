#pragma once
// A picture read back from the window: RGBA bytes, top row first, and the one way it is
// written to disk (a PNG).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

class ScreenImage {
 public:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first

  glm::u8vec4 Pixel(int x, int y) const;  // black outside the picture
  // Refuses (with a log line) names that do not end in .png or whose folder does not exist.
  bool SavePng(const std::string& path) const;
};
