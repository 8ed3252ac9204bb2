#pragma once
// Sines, arc tangents, exponentials, logarithms and powers that come out the same to the last
// bit on every build, and the turns built from them. The C libraries round these functions
// differently (the desktop's glibc and the browser build's musl disagree on the last bit of a
// float sine for some angles), and one bit of a turn grows over a fight into another shot: the
// same seed must play the same game in the browser as on the desktop. Each function here uses
// only +, -, *, /, sqrt and exact rounding steps, which IEEE 754 defines to the bit, in double
// precision; the float forms round that once, so they are also within a bit of the true value.
// Game code calls these and never std::sin and the like, nor glm's functions built on them
// (angleAxis, rotate, slerp, perspective, the Euler angle helpers); a test holds it to that.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Portable {

double Sin(double radians);
double Cos(double radians);
double Tan(double radians);
double Atan(double x);
double Atan2(double y, double x);  // the angle of (x, y), -pi to pi, as the C library's
double Asin(double x);             // NaN outside -1 to 1
double Acos(double x);
double Exp(double x);
double Log(double x);              // natural; -infinity at 0, NaN below it
double Pow(double x, double y);

inline float Sin(float radians) { return static_cast<float>(Sin(static_cast<double>(radians))); }
inline float Cos(float radians) { return static_cast<float>(Cos(static_cast<double>(radians))); }
inline float Tan(float radians) { return static_cast<float>(Tan(static_cast<double>(radians))); }
inline float Atan(float x) { return static_cast<float>(Atan(static_cast<double>(x))); }
inline float Atan2(float y, float x) { return static_cast<float>(Atan2(static_cast<double>(y), static_cast<double>(x))); }
inline float Asin(float x) { return static_cast<float>(Asin(static_cast<double>(x))); }
inline float Acos(float x) { return static_cast<float>(Acos(static_cast<double>(x))); }
inline float Exp(float x) { return static_cast<float>(Exp(static_cast<double>(x))); }
inline float Log(float x) { return static_cast<float>(Log(static_cast<double>(x))); }
inline float Pow(float x, float y) { return static_cast<float>(Pow(static_cast<double>(x), static_cast<double>(y))); }

// A turn of `radians` about `axis` (of length 1), right-handed.
glm::quat AngleAxis(float radians, const glm::vec3& axis);
// The shorter way from `from` to `to`, `share` (0 to 1) of it, at an even rate.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float share);
// How far `turn` turns the shorter way, 0 to pi radians.
float Angle(const glm::quat& turn);
// `m` followed by a turn of `radians` about `axis` (any length above 0), as glm::rotate.
glm::mat4 Rotate(const glm::mat4& m, float radians, const glm::vec3& axis);
// The projection of a camera looking down -z, depth -1 to 1, as glm::perspective.
glm::mat4 Perspective(float fieldOfViewY, float aspect, float nearPlane, float farPlane);

}  // namespace Portable
