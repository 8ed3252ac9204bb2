/*
 * Reads single pixels from a captured picture and writes the whole of it as a PNG. SavePng checks
 * the name, the folder and the buffer before it calls the encoder, and each refusal logs its own
 * reason.
 */
#include "platform/render/ScreenImage.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/engine/Log.h"

glm::u8vec4 ScreenImage::Pixel(int x, int y) const {
  // Alpha is zero here too, unlike an opaque black pixel.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

bool ScreenImage::SavePng(const std::string& path) const {
  namespace fs = std::filesystem;
  // The encoder takes a C string, which would end at an embedded NUL and name a different file
  // from the one checked.
  if (path.empty() || path.find('\0') != std::string::npos) {
    Log::Error("Screenshot: no file name given");
    return false;
  }
  const fs::path file(path);
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  if (extension != ".png") {
    Log::Error("Screenshot: not a .png file name: " + path);
    return false;
  }
  std::error_code error;
  // A bare name such as "shot.png" has no parent, so the current folder is checked.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, error)) {
    Log::Error("Screenshot: no such folder: " + folder.string());
    return false;
  }
  // The encoder trusts the dimensions, so a short buffer would be read past its end.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    Log::Error("Screenshot: nothing was captured");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("Screenshot: could not write " + path);
    return false;
  }
  Log::Info("Screenshot saved: " + path);
  return true;
}
