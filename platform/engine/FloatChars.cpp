#include "platform/engine/FloatChars.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

std::string FloatChars(double value, int significantDigits) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.*g", significantDigits, value);
  return std::string(text, static_cast<size_t>(length));
}

#if defined(__cpp_lib_to_chars)

template <class T>
std::string ShortestChars(T value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

#else

namespace {
template <class T>
T ReadBack(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
  else return std::strtod(text, end);
}
}  // namespace

// The fewest significant digits that read back the same; to_chars prefers fixed notation where
// it is as short, which "%g" does too for the numbers a log line or a setting holds.
template <class T>
std::string ShortestChars(T value) {
  for (int digits = 1; digits < std::numeric_limits<T>::max_digits10; ++digits) {
    const std::string text = FloatChars(value, digits);
    if (ReadBack<T>(text.c_str(), nullptr) == value) return text;
  }
  return FloatChars(value, std::numeric_limits<T>::max_digits10);
}

// from_chars takes no leading blank, no plus sign and no hexadecimal, which strtod would.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
  const std::string text(first, last);
  const char* body = text.c_str() + (text[0] == '-' ? 1 : 0);
  const bool refused = text.empty() || *body == ' ' || *body == '\t' || *body == '+' || *body == '-' ||
                       (body[0] == '0' && (body[1] == 'x' || body[1] == 'X'));
  if (refused) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const T read = ReadBack<T>(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

#endif

template std::string ShortestChars<float>(float);
template std::string ShortestChars<double>(double);
template std::from_chars_result FloatFromChars<float>(const char*, const char*, float&);
template std::from_chars_result FloatFromChars<double>(const char*, const char*, double&);
