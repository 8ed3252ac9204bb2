/*
 * Turns a text such as 1280x720 into a window size, giving both sides or nothing.
 */
#include "platform/device/WindowOptions.h"

#include <charconv>

namespace {
constexpr int kMaxSide = 16384;  // larger than any screen, small enough for a GL viewport

std::optional<int> ParseSide(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "720p"
  // or the "720x2" left from "1280x720x2".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value <= 0 || value > kMaxSide) return std::nullopt;
  return value;
}
}  // namespace

std::optional<WindowOptions::Size> WindowOptions::ParseSize(std::string_view text) {
  const size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = ParseSide(text.substr(0, cross));
  const auto height = ParseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return Size{*width, *height};
}
