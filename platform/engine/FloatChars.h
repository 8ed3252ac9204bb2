#pragma once
// Floating-point numbers to text and back exactly as <charconv> does, also where the standard
// library has only its whole-number forms (the browser build's); integers use <charconv> as is.
#include <charconv>
#include <string>

// std::to_chars(general, digits): the C library's "%.*g".
std::string FloatChars(double value, int significantDigits);

// std::to_chars(value): the shortest text that reads back as the same number.
std::string ShortestChars(float value);
std::string ShortestChars(double value);

// std::from_chars for a float or a double.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// The same from the C library, which the two above use where <charconv> lacks them; here so
// tests can hold them against <charconv> on a library that has both.
namespace float_chars_by_c {
std::string ShortestChars(float value);
std::string ShortestChars(double value);
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);
}  // namespace float_chars_by_c
