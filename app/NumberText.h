#pragma once
// Reads a number the way every command-line and script value is read: the whole text must be
// the number, so "12abc", "", " 12", "0x10", "inf" and "nan" are refused rather than read as
// 12, 0, 12, 16 or a value no limit can hold. Every flag and step that takes a number reads it
// through these two.
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/engine/FloatChars.h"

// A whole number in decimal (a leading '-' only where T is signed), or a float in plain or
// exponent form ("0.5", "2e3"); a float must be finite.
template <class T>
bool ParseWhole(const std::string& text, T* value) {
  const char* const end = text.data() + text.size();
  std::from_chars_result read;
  if constexpr (std::is_floating_point_v<T>) {
    read = FloatFromChars(text.data(), end, *value);
    if (read.ec == std::errc() && !std::isfinite(*value)) return false;
  } else {
    read = std::from_chars(text.data(), end, *value);
  }
  return read.ec == std::errc() && read.ptr == end && !text.empty();
}

// A finite decimal number from `min` to `max`.
inline bool ParseNumberIn(const std::string& text, double min, double max, double* value) {
  return ParseWhole(text, value) && *value >= min && *value <= max;
}
