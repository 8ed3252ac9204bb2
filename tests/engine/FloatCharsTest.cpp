// The C library's forms of <charconv>'s float conversions (what the browser build runs) must
// give what <charconv> gives: the same text for a number, the same number for a text.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/FloatChars.h"

namespace {

// The reference answer: to_chars without a precision writes the shortest text that reads back as
// the same value. It adds no closing zero, so the string is cut at the returned pointer.
template <class T>
std::string Standard(T value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(FloatChars, ShortestTextIsCharconvs) {
  for (const float value : {0.0f, 1.0f, -2.5f, 0.5f, 66.666667f, 426.66667f, 100.0f, 1e6f, 1.5e6f, 1e-5f, 0.1f, 3.4e38f,
                            1e-45f, 123456.79f, 16384.0f})
    EXPECT_EQ(float_chars_by_c::ShortestChars(value), Standard(value)) << value;
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so both sides get its neighbour
  // 9007199254740992.
  for (const double value : {0.1, 1.0 / 3.0, 1e21, 1e-7, 250.0, 2.5e-300, 9007199254740993.0})
    EXPECT_EQ(float_chars_by_c::ShortestChars(value), Standard(value)) << value;
}

TEST(FloatChars, ReadsWhatCharconvReadsAndRefusesWhatItRefuses) {
  for (const std::string text : {"0.5", "2e3", "-1.25", "1e-7", "66.66667", "+1", " 1", "0x10", "-0x1", "inf", "-nan", "",
                                 "abc", "1e999", "12abc", ".5", "5.", "-", "1e", "1e+", "--1"}) {
    float standard = 7, ours = 7;
    const auto a = std::from_chars(text.data(), text.data() + text.size(), standard);
    const auto b = float_chars_by_c::FloatFromChars(text.data(), text.data() + text.size(), ours);
    // A text counts as read only if it is used up: "12abc" yields 12 but stops at the a, so it is
    // refused.
    const bool wholeA = a.ec == std::errc() && a.ptr == text.data() + text.size();
    const bool wholeB = b.ec == std::errc() && b.ptr == text.data() + text.size();
    EXPECT_EQ(wholeA, wholeB) << '"' << text << '"';
    // NaN is unequal even to itself, so "-nan" is checked for acceptance only.
    if (wholeA && wholeB && !std::isnan(standard)) {
      EXPECT_EQ(standard, ours) << '"' << text << '"';
    }
  }
}

TEST(FloatChars, SignificantDigitsAreCharconvsGeneralForm) {
  for (const float value : {0.1f, 1234567.9f, 2.5f, 1e-9f, 0.30000001f}) {
    char text[64];
    // General form drops trailing zeros: at 7 digits 0.30000001f becomes 0.3, and 1234567.9f
    // becomes 1234568.
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7).ptr;
    EXPECT_EQ(FloatChars(value, 7), std::string(text, end)) << value;
  }
}

}  // namespace
