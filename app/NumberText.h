#pragma once
// Reads a number the way every command-line value is read: the whole text must be the
// number, so "12abc", "" and "0x10" are refused rather than read as 12, 0 and 0.
#include <charconv>
#include <string>

template <class T>
bool ParseWhole(const std::string& text, T* value) {
  const char* const end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, *value);
  return ec == std::errc() && stop == end && !text.empty();
}
