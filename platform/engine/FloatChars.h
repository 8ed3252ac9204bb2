#pragma once
// Floating-point numbers to text and back exactly as <charconv> does, also where the standard
// library has only its whole-number forms (the browser build's); integers use <charconv> as is.
#include <charconv>
#include <string>
#include <system_error>
#include <type_traits>

// std::to_chars(general, digits): the C library's "%.*g".
std::string FloatChars(double value, int significantDigits);

// std::to_chars(value): the shortest text that reads back as the same number.
template <class T>
std::string ShortestChars(T value);

// std::from_chars for a floating-point `T`: true when all of [first, last) is the number.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value);

extern template std::string ShortestChars<float>(float);
extern template std::string ShortestChars<double>(double);
extern template std::from_chars_result FloatFromChars<float>(const char*, const char*, float&);
extern template std::from_chars_result FloatFromChars<double>(const char*, const char*, double&);
