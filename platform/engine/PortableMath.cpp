#include "platform/engine/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Every function reduces its argument to a small range with exact steps (a multiple of pi/2 or
// of ln 2 taken off in parts, the high parts short enough that their products are exact; frexp
// and ldexp, which only move the exponent), then sums a Taylor series far enough that the terms
// left out are below double precision. Nothing here is faster than the C library, but nothing
// is left to it either. The series' coefficients are divisions the compiler rounds exactly.

namespace Portable {
namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;
constexpr double kTwoPi = 0x1.921fb54442d18p+2;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// pi/2 in three parts, the first two of 24 bits: k times either is exact for k below 2^29.
constexpr double kHalfPi1 = 0x1.921fb6p+0;
constexpr double kHalfPi2 = -0x1.777a5cp-25;
constexpr double kHalfPi3 = -0x1.ee59d9cceba4p-50;
constexpr double kLargestReduced = 0x1p+29;              // beyond this many quarter turns, whole turns go first
constexpr double kLn2High = 0x1.62e42feep-1;             // ln 2 to 32 bits
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kOneOverLn2 = 0x1.71547652b82fep+0;
constexpr double kHalfSqrt2 = 0x1.6a09e667f3bcdp-1;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// sin(r) and cos(r) for |r| up to a little over pi/4: the series to r^17 and r^16.
double SinSeries(double r) {
  const double z = r * r;
  const double p = -1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                   z * (1.0 / 6227020800 + z * (-1.0 / 1307674368000 + z * (1.0 / 355687428096000)))))));
  return r + r * z * p;
}

double CosSeries(double r) {
  const double z = r * r;
  const double p = 1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 + z * (1.0 / 479001600 +
                   z * (-1.0 / 87178291200 + z * (1.0 / 20922789888000))))));
  return 1.0 - 0.5 * z + z * z * p;
}

// x less the nearest multiple of pi/2, and which quarter of the turn that multiple is (0 to 3).
double QuarterTurns(double x, int& quarter) {
  if (std::fabs(x) * kTwoOverPi > kLargestReduced) x = std::fmod(x, kTwoPi);  // fmod is exact
  const double k = std::floor(x * kTwoOverPi + 0.5);
  quarter = static_cast<int>(static_cast<int64_t>(k) & 3);
  if (k == 0.0) return x;
  return ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
}

// atan(t) for 0 <= t <= 1: the angle halved twice (to t below tan(pi/16)), then its series.
double AtanUnit(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  static constexpr double kTerms[] = {-1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11, 1.0 / 13, -1.0 / 15, 1.0 / 17, -1.0 / 19, 1.0 / 21};
  const double z = t * t;
  double sum = 0.0;
  for (int n = 9; n >= 0; --n) sum = z * (kTerms[n] + sum);
  return 4.0 * (t + t * sum);
}

}  // namespace

double Sin(double radians) {
  if (!std::isfinite(radians)) return kNaN;
  if (radians == 0.0) return radians;  // keeps the sign of a zero
  int quarter = 0;
  const double r = QuarterTurns(radians, quarter);
  switch (quarter) {
    case 0: return SinSeries(r);
    case 1: return CosSeries(r);
    case 2: return -SinSeries(r);
    default: return -CosSeries(r);
  }
}

double Cos(double radians) {
  if (!std::isfinite(radians)) return kNaN;
  int quarter = 0;
  const double r = QuarterTurns(radians, quarter);
  switch (quarter) {
    case 0: return CosSeries(r);
    case 1: return -SinSeries(r);
    case 2: return -CosSeries(r);
    default: return SinSeries(r);
  }
}

double Tan(double radians) {
  if (!std::isfinite(radians)) return kNaN;
  if (radians == 0.0) return radians;
  int quarter = 0;
  const double r = QuarterTurns(radians, quarter);
  return quarter % 2 ? -CosSeries(r) / SinSeries(r) : SinSeries(r) / CosSeries(r);
}

double Atan(double x) {
  if (std::isnan(x)) return x;
  const double t = std::fabs(x);
  const double angle = t <= 1.0 ? AtanUnit(t) : kHalfPi - AtanUnit(1.0 / t);
  return std::copysign(angle, x);
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const double ay = std::fabs(y), ax = std::fabs(x);
  double angle;
  if (ay == 0.0) {
    angle = std::signbit(x) ? kPi : 0.0;
  } else if (std::isinf(ax) && std::isinf(ay)) {
    angle = kQuarterPi;
    if (x < 0) angle = kPi - angle;
  } else if (ay > ax) {
    angle = kHalfPi - AtanUnit(ax / ay);  // also x = 0, or y infinite
    if (x < 0) angle = kPi - angle;
  } else {
    angle = AtanUnit(ay / ax);
    if (x < 0) angle = kPi - angle;
  }
  return std::copysign(angle, y);
}

double Asin(double x) { return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x))); }
double Acos(double x) { return Atan2(std::sqrt((1.0 - x) * (1.0 + x)), x); }

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.8) return kInfinity;
  if (x < -745.2) return 0.0;
  const double k = std::floor(x * kOneOverLn2 + 0.5);
  const double r = (x - k * kLn2High) - k * kLn2Low;  // |r| <= ln 2 / 2
  static constexpr double kTerms[] = {1.0, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7, 1.0 / 8, 1.0 / 9, 1.0 / 10, 1.0 / 11, 1.0 / 12, 1.0 / 13, 1.0 / 14};
  double sum = 1.0;  // 1 + r (1 + r/2 (1 + r/3 (...)))
  for (int n = 13; n >= 0; --n) sum = 1.0 + r * kTerms[n] * sum;
  return std::ldexp(sum, static_cast<int>(k));
}

double Log(double x) {
  if (std::isnan(x) || x < 0.0) return kNaN;
  if (x == 0.0) return -kInfinity;
  if (std::isinf(x)) return x;
  int exponent = 0;
  double m = std::frexp(x, &exponent);  // 0.5 <= m < 1
  if (m < kHalfSqrt2) {
    m *= 2.0;
    --exponent;
  }
  // ln m = 2 atanh s, s = (m - 1) / (m + 1), |s| below 0.18.
  const double s = (m - 1.0) / (m + 1.0);
  const double z = s * s;
  static constexpr double kTerms[] = {1.0 / 3, 1.0 / 5, 1.0 / 7, 1.0 / 9, 1.0 / 11, 1.0 / 13, 1.0 / 15, 1.0 / 17, 1.0 / 19, 1.0 / 21};
  double sum = 0.0;
  for (int n = 9; n >= 0; --n) sum = z * (kTerms[n] + sum);
  const double e = exponent;
  return e * kLn2High + (e * kLn2Low + 2.0 * (s + s * sum));
}

double Pow(double x, double y) {
  if (y == 0.0 || x == 1.0) return 1.0;
  if (std::isnan(x) || std::isnan(y)) return kNaN;
  const bool whole = std::floor(y) == y;
  const bool odd = whole && std::fabs(y) < 0x1p53 && std::fmod(std::fabs(y), 2.0) == 1.0;
  if (x == 0.0) {
    const double magnitude = y > 0.0 ? 0.0 : kInfinity;
    return odd ? std::copysign(magnitude, x) : magnitude;
  }
  if (x < 0.0) {
    if (!whole) return kNaN;
    const double magnitude = Exp(y * Log(-x));
    return odd ? -magnitude : magnitude;
  }
  return Exp(y * Log(x));
}

glm::quat AngleAxis(float radians, const glm::vec3& axis) {
  const float half = radians * 0.5f;
  const float s = Sin(half);
  return {Cos(half), axis.x * s, axis.y * s, axis.z * s};
}

glm::quat Slerp(const glm::quat& from, const glm::quat& to, float share) {
  glm::quat end = to;
  float cosine = glm::dot(from, to);
  if (cosine < 0.0f) {  // the other way round is shorter
    end = -to;
    cosine = -cosine;
  }
  if (cosine > 1.0f - std::numeric_limits<float>::epsilon()) {  // too close to divide by the sine
    return {glm::mix(from.w, end.w, share), glm::mix(from.x, end.x, share), glm::mix(from.y, end.y, share),
            glm::mix(from.z, end.z, share)};
  }
  const float angle = Acos(cosine);
  return (Sin((1.0f - share) * angle) * from + Sin(share * angle) * end) / Sin(angle);
}

float Angle(const glm::quat& turn) {
  const float sine = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
  return 2.0f * Atan2(sine, std::fabs(turn.w));  // q and -q are the same turn
}

glm::mat4 Rotate(const glm::mat4& m, float radians, const glm::vec3& axis) {
  return m * glm::mat4_cast(AngleAxis(radians, glm::normalize(axis)));
}

glm::mat4 Perspective(float fieldOfViewY, float aspect, float nearPlane, float farPlane) {
  const float tanHalf = Tan(fieldOfViewY * 0.5f);
  glm::mat4 m(0.0f);
  m[0][0] = 1.0f / (aspect * tanHalf);
  m[1][1] = 1.0f / tanHalf;
  m[2][2] = -(farPlane + nearPlane) / (farPlane - nearPlane);
  m[2][3] = -1.0f;
  m[3][2] = -(2.0f * farPlane * nearPlane) / (farPlane - nearPlane);
  return m;
}

}  // namespace Portable
