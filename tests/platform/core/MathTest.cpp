/*
 * Fixes the conventions of the vector and quaternion functions: angles in degrees, the order of
 * Euler turns, left-handed axes, and the results for degenerate input. Most comparisons go through
 * ExpectNear or an angle between rotations, since rounding makes exact equality too strict.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

namespace platform::core {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, AppliesZThenXThenY) {
  // Z first: the X axis turns to +Y; X next leaves... compare with the explicit product.
  const Vec3 e(30, 45, 60);
  // The rightmost factor acts on a vector first, so this product turns about Z, then X, then Y.
  const Quat expected = AngleAxis(45, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) * AngleAxis(60, {0, 0, 1});
  EXPECT_NEAR(AngleBetween(FromEuler(e), expected), 0, 1e-2f);
}

TEST(Euler, RoundTripsIntoZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},   {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},     {{0, 0, 370}, {0, 0, 10}},      {{45, 300, 200}, {45, 300, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    const Vec3 back = ToEuler(FromEuler(c.in));
    ExpectNear(back, c.out, 2e-2f);
    for (int i = 0; i < 3; ++i) {
      // Angles come back in the half-open range from 0 to 360, so -10 returns as 350 and 370 as
      // 10.
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(Euler, GimbalLockStillReproducesTheRotation) {
  const Vec3 e(90, 30, 40);
  const Quat q = FromEuler(e);
  // With X at 90 degrees the Y and Z turns share one axis, so many angle triples describe the same
  // rotation. Only the rotation is compared, not the angles.
  EXPECT_NEAR(AngleBetween(FromEuler(ToEuler(q)), q), 0, 0.1f);
}

TEST(Rotation, LeftHandedConventions) {
  // +90 about Y turns forward (+Z) to right (+X) in a left-handed, Y-up world.
  ExpectNear(AngleAxis(90, {0, 1, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(LookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
  // Opposite vectors leave the turning axis undetermined, yet the result must still be a half
  // turn.
  ExpectNear(FromToRotation({0, 1, 0}, {0, -1, 0}) * Vec3(0, 1, 0), {0, -1, 0});
  // A zero axis gives exactly the identity, not NaN.
  EXPECT_EQ(AngleAxis(90, Vec3(0)), IdentityQuat());
}

TEST(Vectors, NormalizedZeroStaysZero) {
  EXPECT_EQ(Normalized(Vec3(0)), Vec3(0));
  ExpectNear(MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  // The step of 3 is longer than the distance of 1, so the move stops at the target.
  ExpectNear(MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
}

}  // namespace
}  // namespace platform::core
