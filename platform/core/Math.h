#pragma once
// The engine's vector, rotation and colour types. GLM does the arithmetic;
// these names are what the rest of the code speaks. Conventions: left-handed,
// Y up, metres; Euler angles in degrees applied Z, then X, then Y
// (q = qY * qX * qZ), read back each in [0, 360).
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform::core {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

// A colour: four floats in 0..1.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Rgba&) const = default;
  Vec4 ToVec4() const { return {r, g, b, a}; }
  static Rgba Lerp(const Rgba& a, const Rgba& b, float t);
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline Quat IdentityQuat() { return Quat(1, 0, 0, 0); }

// Rotation by `degrees` about `axis` (need not be normalised; a zero axis gives identity).
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quat FromEuler(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// The shortest rotation that turns direction `from` into direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
// A rotation whose +Z looks along `forward` with +Y as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);

// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

inline float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
inline Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
inline float Length(const Vec3& v) { return glm::length(v); }
inline float Length(const Vec2& v) { return glm::length(v); }
inline float Distance(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }
inline float Distance(const Vec2& a, const Vec2& b) { return glm::distance(a, b); }
// Unit vector along v, or zero when v is (nearly) zero.
// Inline: skinning calls it once per vertex.
inline Vec3 Normalized(const Vec3& v) {
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : Vec3(0);
}
inline Vec2 Normalized(const Vec2& v) {
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : Vec2(0);
}
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
// Moves `current` towards `target` by at most `maxDelta`.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
inline Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }

// Translation-rotation-scale matrix.
Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace platform::core
