// The game's sines, arc tangents, exponentials and powers (PortableMath) must be right, within a
// bit of the true value and with the C library's answers at the edges, and must stay bit for bit
// what they are: the browser build computes the same bits, and that is what keeps a seed's game
// the same there as on the desktop. A change to these functions, or to how the compiler rounds
// them (fusing a multiply and an add), changes the fingerprints below; the browser test then
// says whether both builds still agree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/PortableMath.h"
#include "platform/engine/Random.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A float's distance from the true value, in units of the float's last place there.
float UlpsFrom(float got, long double truth) {
  const float nearest = static_cast<float>(truth);
  const float ulp = std::nextafter(std::fabs(nearest), kInf) - std::fabs(nearest);
  return static_cast<float>(std::fabs(static_cast<long double>(got) - truth) / ulp);
}

// Inputs spread evenly over [from, to], the same on every run.
template <class Check>
void Across(float from, float to, Check check) {
  std::minstd_rand numbers(17);
  for (int i = 0; i < 20000; ++i) check(from + (to - from) * static_cast<float>(numbers() - 1) / 2147483645.0f);
}

TEST(PortableMath, WithinABitOfTheTrueValue) {
  float worst = 0;
  const auto note = [&](float got, long double truth, const char* what, float x) {
    const float ulps = UlpsFrom(got, truth);
    worst = std::max(worst, ulps);
    EXPECT_LE(ulps, 1.0f) << what << "(" << x << ")";
  };
  for (const float range : {1.0f, 100.0f, 1e5f, 1e8f}) {
    Across(-range, range, [&](float x) { note(Portable::Sin(x), std::sin(static_cast<long double>(x)), "Sin", x); });
    Across(-range, range, [&](float x) { note(Portable::Cos(x), std::cos(static_cast<long double>(x)), "Cos", x); });
  }
  Across(-1.5f, 1.5f, [&](float x) { note(Portable::Tan(x), std::tan(static_cast<long double>(x)), "Tan", x); });
  Across(-1e4f, 1e4f, [&](float x) { note(Portable::Atan(x), std::atan(static_cast<long double>(x)), "Atan", x); });
  Across(-1.0f, 1.0f, [&](float x) {
    note(Portable::Asin(x), std::asin(static_cast<long double>(x)), "Asin", x);
    note(Portable::Acos(x), std::acos(static_cast<long double>(x)), "Acos", x);
  });
  Across(-87.0f, 88.0f, [&](float x) { note(Portable::Exp(x), std::exp(static_cast<long double>(x)), "Exp", x); });
  Across(1e-6f, 1e6f, [&](float x) { note(Portable::Log(x), std::log(static_cast<long double>(x)), "Log", x); });
  Across(-3.0f, 3.0f, [&](float x) {
    const float y = 0.5f + x * 0.31f, z = -2.0f * x;
    note(Portable::Atan2(y, x), std::atan2(static_cast<long double>(y), static_cast<long double>(x)), "Atan2", x);
    note(Portable::Atan2(z, y), std::atan2(static_cast<long double>(z), static_cast<long double>(y)), "Atan2", x);
    note(Portable::Pow(std::fabs(x) + 0.01f, z), std::pow(static_cast<long double>(std::fabs(x) + 0.01f), static_cast<long double>(z)), "Pow", x);
  });
  std::printf("PortableMath: the worst result is %.3f of a float's last place off the true value\n", worst);
}

TEST(PortableMath, AnswersTheCLibrarysAtTheEdges) {
  struct Case {
    const char* what;
    float got;
    float want;
  };
  const Case cases[] = {
      {"Sin(0)", Portable::Sin(0.0f), 0.0f},
      {"Cos(0)", Portable::Cos(0.0f), 1.0f},
      {"Atan2(0, 1)", Portable::Atan2(0.0f, 1.0f), 0.0f},
      {"Atan2(0, -1)", Portable::Atan2(0.0f, -1.0f), std::atan2(0.0f, -1.0f)},
      {"Atan2(-0, -1)", Portable::Atan2(-0.0f, -1.0f), std::atan2(-0.0f, -1.0f)},
      {"Atan2(0, -0)", Portable::Atan2(0.0f, -0.0f), std::atan2(0.0f, -0.0f)},
      {"Atan2(1, 0)", Portable::Atan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f)},
      {"Atan2(-1, 0)", Portable::Atan2(-1.0f, 0.0f), std::atan2(-1.0f, 0.0f)},
      {"Atan2(1, inf)", Portable::Atan2(1.0f, kInf), 0.0f},
      {"Atan2(1, -inf)", Portable::Atan2(1.0f, -kInf), std::atan2(1.0f, -kInf)},
      {"Atan2(inf, inf)", Portable::Atan2(kInf, kInf), std::atan2(kInf, kInf)},
      {"Atan2(-inf, -inf)", Portable::Atan2(-kInf, -kInf), std::atan2(-kInf, -kInf)},
      {"Atan(inf)", Portable::Atan(kInf), std::atan(kInf)},
      {"Asin(1)", Portable::Asin(1.0f), std::asin(1.0f)},
      {"Acos(1)", Portable::Acos(1.0f), 0.0f},
      {"Acos(-1)", Portable::Acos(-1.0f), std::acos(-1.0f)},
      {"Exp(0)", Portable::Exp(0.0f), 1.0f},
      {"Exp(-inf)", Portable::Exp(-kInf), 0.0f},
      {"Exp(inf)", Portable::Exp(kInf), kInf},
      {"Exp(100)", Portable::Exp(100.0f), kInf},
      {"Exp(-200)", Portable::Exp(-200.0f), 0.0f},
      {"Log(1)", Portable::Log(1.0f), 0.0f},
      {"Log(0)", Portable::Log(0.0f), -kInf},
      {"Log(inf)", Portable::Log(kInf), kInf},
      {"Pow(2, 10)", Portable::Pow(2.0f, 10.0f), 1024.0f},
      {"Pow(-2, 3)", Portable::Pow(-2.0f, 3.0f), -8.0f},
      {"Pow(-2, 2)", Portable::Pow(-2.0f, 2.0f), 4.0f},
      {"Pow(0, 2)", Portable::Pow(0.0f, 2.0f), 0.0f},
      {"Pow(0, -1)", Portable::Pow(0.0f, -1.0f), kInf},
      {"Pow(5, 0)", Portable::Pow(5.0f, 0.0f), 1.0f},
      {"Pow(0.5, inf)", Portable::Pow(0.5f, kInf), 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.got, c.want) << c.what;
    EXPECT_EQ(std::signbit(c.got), std::signbit(c.want)) << c.what;
  }
  EXPECT_TRUE(std::signbit(Portable::Sin(-0.0f)));
  for (const float nan : {Portable::Sin(kInf), Portable::Cos(-kInf), Portable::Tan(kInf), Portable::Asin(1.5f), Portable::Acos(-2.0f),
                          Portable::Log(-1.0f), Portable::Pow(-2.0f, 0.5f), Portable::Atan2(std::nanf(""), 1.0f)})
    EXPECT_TRUE(std::isnan(nan));
}

TEST(PortableMath, TurnsAgreeWithGlms) {
  const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
  for (const float angle : {-3.0f, -0.7f, 0.0f, 0.001f, 1.2f, 3.1f, 6.0f}) {
    const glm::quat ours = Portable::AngleAxis(angle, axis), theirs = glm::angleAxis(angle, axis);
    EXPECT_NEAR(glm::dot(ours, theirs), 1.0f, 1e-6f) << angle;
    EXPECT_NEAR(Portable::Angle(ours), glm::angle(theirs), 2e-5f) << angle;
    const glm::mat4 turned = Portable::Rotate(glm::mat4(1.0f), angle, axis * 3.0f), glms = glm::rotate(glm::mat4(1.0f), angle, axis * 3.0f);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(turned[c][r], glms[c][r], 1e-6f) << angle;
  }
  const glm::quat from = glm::angleAxis(0.4f, axis), to = glm::angleAxis(-2.9f, glm::vec3(0, 1, 0));
  for (const float share : {0.0f, 0.25f, 0.5f, 1.0f}) {
    const glm::quat ours = Portable::Slerp(from, to, share), theirs = glm::slerp(from, to, share);
    EXPECT_NEAR(std::fabs(glm::dot(ours, theirs)), 1.0f, 1e-6f) << share;
  }
  EXPECT_EQ(Portable::Slerp(from, from, 0.5f), glm::slerp(from, from, 0.5f));  // too close to divide: straight
  const glm::mat4 ours = Portable::Perspective(1.1f, 16.0f / 9.0f, 0.1f, 500.0f), theirs = glm::perspective(1.1f, 16.0f / 9.0f, 0.1f, 500.0f);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(ours[c][r], theirs[c][r], 1e-5f);
}

// FNV-1a over the bits of each value, in order.
struct Fingerprint {
  uint64_t hash = 1469598103934665603ull;
  void Add(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
  }
};

TEST(PortableMath, GivesTheSameBitsAsTheBrowserBuild) {
  // The browser build's own run of the same loop (emscripten's clang and musl, under node)
  // gave the same fingerprint.
  Fingerprint print;
  std::minstd_rand numbers(5);
  const auto next = [&](float scale) { return scale * (static_cast<float>(numbers()) / 1073741823.0f - 1.0f); };
  for (int i = 0; i < 5000; ++i) {
    const float a = next(200.0f), b = next(1.0f), c = next(50.0f);
    for (const float v : {Portable::Sin(a), Portable::Cos(a), Portable::Tan(b), Portable::Atan(c), Portable::Atan2(b, c), Portable::Asin(b),
                          Portable::Acos(b), Portable::Exp(c), Portable::Log(std::fabs(a)), Portable::Pow(std::fabs(c), b * 4.0f)})
      print.Add(v);
  }
  EXPECT_EQ(print.hash, 0x9cfa413f5521dfbbull);
}

TEST(NormalPair, DrawsTheSameOnEveryBuild) {
  std::minstd_rand hand(1);
  Fingerprint print;
  double sum = 0, squares = 0;
  constexpr int kPairs = 20000;
  for (int i = 0; i < kPairs; ++i) {
    const auto [a, b] = NormalPair(hand);
    print.Add(a);
    print.Add(b);
    sum += a + b;
    squares += a * a + b * b;
  }
  const double mean = sum / (2 * kPairs);
  EXPECT_NEAR(mean, 0.0, 0.02);
  EXPECT_NEAR(std::sqrt(squares / (2 * kPairs) - mean * mean), 1.0, 0.02);
  // Taken from the browser build's own run, as above.
  EXPECT_EQ(print.hash, 0x23f70004bd2dab21ull);
}

}  // namespace
