#pragma once
// Reads a number the way every command-line value is read: the whole text must be the
// number, so "12abc", "" and "0x10" are refused rather than read as 12, 0 and 0.
#include <charconv>
#include <string>
#include <type_traits>

#include "platform/engine/FloatChars.h"

template <class T>
bool ParseWhole(const std::string& text, T* value) {
  const char* const end = text.data() + text.size();
  std::from_chars_result read;
  if constexpr (std::is_floating_point_v<T>) read = FloatFromChars(text.data(), end, *value);
  else read = std::from_chars(text.data(), end, *value);
  return read.ec == std::errc() && read.ptr == end && !text.empty();
}
