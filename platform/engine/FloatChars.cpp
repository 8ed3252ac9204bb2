/*
 * Turns floating-point numbers into text and back, through <charconv> where the library's feature
 * macro announces floating-point support and otherwise through snprintf, strtof and strtod. The C
 * library versions are compiled in both cases, and the public functions at the end forward to one
 * set or the other.
 */
#include "platform/engine/FloatChars.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

std::string FloatChars(double value, int significantDigits) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.*g", significantDigits, value);
  return std::string(text, static_cast<size_t>(length));
}

namespace {

// Parses in T's own precision: reading a float through strtod and then narrowing would round twice
// and could land on a neighbouring float.
template <class T>
T ReadBack(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) return std::strtof(text, end);
  else return std::strtod(text, end);
}

// The fewest significant digits that read back the same, written as to_chars writes them: in
// fixed or exponent form, whichever is shorter (fixed on a tie).
template <class T>
std::string Shortest(T value) {
  char text[64];
  int digits = 1;
  // Tries one digit, then two, and so on; 0.1f stops at one. The loop ends at max_digits10 without
  // a test, since that many digits (9 for float, 17 for double) always read back the same. A nan
  // never equals itself and so runs to the end.
  for (; digits < std::numeric_limits<T>::max_digits10; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadBack<T>(text, nullptr) == value) break;
  }
  std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
  const std::string exponentForm = text;
  const char* e = std::strchr(text, 'e');
  if (!e) return exponentForm;  // inf, nan
  const int exponent = std::atoi(e + 1);
  // Keeps the same significant digits after the point: 0.001 has one digit and exponent -3, so
  // three decimals, and its five characters tie with 1e-03 and win. Very large or small values are
  // cut off at 63 characters here, which is still longer than their exponent form, so the cut text
  // is not chosen.
  std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), static_cast<double>(value));
  const std::string fixedForm = text;
  return fixedForm.size() <= exponentForm.size() ? fixedForm : exponentForm;
}

// from_chars takes no leading blank, no plus sign and no hexadecimal, which strtod would.
template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
  // The C functions need a terminating zero, which the caller's range need not have.
  const std::string text(first, last);
  const char* body = text.c_str() + (text[0] == '-' ? 1 : 0);
  const bool refused = text.empty() || *body == ' ' || *body == '\t' || *body == '\n' || *body == '+' ||
                       *body == '-' || (body[0] == '0' && (body[1] == 'x' || body[1] == 'X'));
  if (refused) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  // strtof and strtod set errno on a range error but do not clear it on success, so an old ERANGE
  // would be taken for this call's.
  errno = 0;
  const T read = ReadBack<T>(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  // end points into the local copy, so its distance from the start is carried over to the caller's
  // text.
  const char* stop = first + (end - text.c_str());
  // Out of range still reports where the number ended, but leaves value untouched.
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

}  // namespace

namespace float_chars_by_c {
std::string ShortestChars(float value) { return Shortest(value); }
std::string ShortestChars(double value) { return Shortest(value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) { return Read(first, last, value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) { return Read(first, last, value); }
}  // namespace float_chars_by_c

#if defined(__cpp_lib_to_chars)

namespace {
template <class T>
std::string StandardShortest(T value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero; result.ptr marks the end of the text.
  return std::string(text, result.ptr);
}
}  // namespace

std::string ShortestChars(float value) { return StandardShortest(value); }
std::string ShortestChars(double value) { return StandardShortest(value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::string ShortestChars(float value) { return float_chars_by_c::ShortestChars(value); }
std::string ShortestChars(double value) { return float_chars_by_c::ShortestChars(value); }
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return float_chars_by_c::FloatFromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
  return float_chars_by_c::FloatFromChars(first, last, value);
}

#endif
