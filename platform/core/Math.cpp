/*
 * Rotation, angle and interpolation helpers built on GLM. Sines, cosines and their inverses come
 * from the portable functions instead of the C library, so the angle conversions do not pick up
 * its rounding. The quaternion builders share one helper that expects radians and a unit axis, so
 * callers convert and normalise first.
 */
#include "platform/core/Math.h"

#include <cmath>

#include "platform/core/PortableMath.h"

namespace platform::core {

Rgba Rgba::Lerp(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
// glm::angleAxis, with the half angle's sine and cosine from the portable functions.
Quat RadiansAboutUnitAxis(float radians, const Vec3& unitAxis) {
  const float half = radians * 0.5f;
  return Quat(Cos(half), unitAxis * Sin(half));
}
}  // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return IdentityQuat();
  return RadiansAboutUnitAxis(degrees * kDegToRad, axis / len);
}

Quat FromEuler(const Vec3& d) {
  const Quat qx = RadiansAboutUnitAxis(d.x * kDegToRad, Vec3(1, 0, 0));
  const Quat qy = RadiansAboutUnitAxis(d.y * kDegToRad, Vec3(0, 1, 0));
  const Quat qz = RadiansAboutUnitAxis(d.z * kDegToRad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

float WrapDegrees(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-9 rounds to exactly 360
  // here, which the next line turns into 0.
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w = 0;
  return w;
}

Vec3 ToEuler(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const Mat3 m = glm::mat3_cast(q);  // m[column][row]
  auto at = [&](int row, int col) { return m[col][row]; };
  // R = Ry * Rx * Rz: row 1 column 2 is -sin(x).
  const float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
  const float x = Asin(sx);
  float y, z;
  // Near x = 90 or 270 degrees cos(x) vanishes and with it both arguments of each Atan2, so yaw
  // and roll can't be told apart.
  if (std::fabs(sx) < 0.99999f) {
    y = Atan2(at(0, 2), at(2, 2));
    z = Atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: fold the roll into the yaw.
    y = Atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = Normalized(from), b = Normalized(to);
  if (glm::length(a) == 0 || glm::length(b) == 0) return IdentityQuat();
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return IdentityQuat();
  if (d < -0.999999f) {
    // Opposite directions have a zero cross product, so any perpendicular axis serves for the half
    // turn; Y replaces X when `a` lies along X.
    Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
    return RadiansAboutUnitAxis(kPi, glm::normalize(axis));
  }
  const Vec3 axis = glm::cross(a, b);
  // (1 + d, a x b) is the half-angle quaternion before scaling: at 90 degrees d = 0, and
  // normalising gives w = 0.707 = cos 45.
  return glm::normalize(Quat(1 + d, axis.x, axis.y, axis.z));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = Normalized(forward);
  if (glm::length(f) == 0) return IdentityQuat();
  Vec3 r = glm::cross(up, f);  // left-handed: right = up x forward
  // `up` is parallel to `forward` or zero, so another axis supplies the right vector.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0) == f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  Mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

float AngleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation; the absolute value picks the smaller angle.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * Acos(Clamp(d, 0.0f, 1.0f)) * kRadToDeg;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len < 1e-12f) return target;
  return current + d / len * maxDelta;
}

Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  Mat4 m = glm::mat4_cast(rotation);
  // Scaling the columns applies scale before rotation.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vec4(position, 1);
  return m;
}

}  // namespace platform::core
