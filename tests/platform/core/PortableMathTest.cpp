/*
 * Tests the portable trigonometric functions in three ways: exact result bits for chosen
 * arguments, closeness to the double-precision library over dense sweeps, and the special values
 * at zeros, infinities and domain edges. Bits() and FromBits() carry floats to and from their bit
 * patterns, and UlpsApart() measures distance on those patterns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/core/PortableMath.h"

namespace platform::core {
namespace {

// Copying the bytes is a defined way to read a float's bits, unlike a pointer cast.
uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float FromBits(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Distance in representable floats (same sign assumed by the callers' ranges, zero allowed).
int64_t UlpsApart(float a, float b) {
  // Maps floats to integers that rise in the same order. Positive bit patterns already do;
  // negative ones grow with magnitude, so their magnitude is negated. Both zeros map to 0, and the
  // smallest values on either side of zero map to 1 and -1, two units apart.
  auto ordered = [](float f) {
    // Going through int32_t carries the float's sign bit into the sign of the integer, and 64 bits
    // leave room for the difference.
    const int64_t i = int32_t(Bits(f));
    return i < 0 ? -(i & 0x7fffffff) : i;
  };
  return std::llabs(ordered(a) - ordered(b));
}

// Every build must give these exact bits: a recorded game replays the same only if they do.
// The first arguments are the splash camera's, where C libraries round differently.
TEST(PortableMath, GivesTheSameBitsOnEveryBuild) {
  struct Case {
    const char* name;
    float (*fn)(float);
    // Arguments and results are stored as bit patterns so that no decimal conversion can shift
    // them. The decimal in a row's comment is the argument.
    uint32_t in, out;
  } cases[] = {
      {"Sin", Sin, 0x3f111112u, 0x3f096d38u},  // 0.566666722
      {"Cos", Cos, 0x3f111112u, 0x3f57fc66u},   {"Tan", Tan, 0x3f111112u, 0x3f22e2f9u},
      {"Sin", Sin, 0x3df619b0u, 0x3df5822cu},  // 0.120166183
      {"Cos", Cos, 0x3df619b0u, 0x3f7e2767u},   {"Tan", Tan, 0x3df619b0u, 0x3df74ab2u},
      {"Sin", Sin, 0xc0200000u, 0xbf193578u},  // -2.5
      {"Cos", Cos, 0xc0200000u, 0xbf4d17bfu},   {"Tan", Tan, 0xc0200000u, 0x3f3f3cdau},
      {"Sin", Sin, 0x40490fdbu, 0xb3bbbd2eu},  // 3.14159274
      {"Cos", Cos, 0x40490fdbu, 0xbf800000u},   {"Tan", Tan, 0x40490fdbu, 0x33bbbd2eu},
      {"Sin", Sin, 0xc47a2000u, 0xbf7eca46u},  // -1000.5
      {"Cos", Cos, 0xc47a2000u, 0x3dc6dffcu},   {"Tan", Tan, 0xc47a2000u, 0xc123fcf9u},
      {"Sin", Sin, 0x4640e6b6u, 0xbf344b08u},  // 12345.6777
      {"Cos", Cos, 0x4640e6b6u, 0x3f35be20u},   {"Tan", Tan, 0x4640e6b6u, 0xbf7df549u},
      {"Asin", Asin, 0x3f000000u, 0x3f060a92u},                                            // 0.5
      {"Acos", Acos, 0x3f000000u, 0x3f860a92u}, {"Atan", Atan, 0x40a00000u, 0x3fafcb99u},  // 5
      {"Asin", Asin, 0xbf7fbe77u, 0xbfc35650u},                                            // -0.999000013
      {"Acos", Acos, 0xbf7fbe77u, 0x40463315u}, {"Atan", Atan, 0xc11fd70au, 0xbfbc4aaau},  // -9.98999977
      {"Atan", Atan, 0x3a83126eu, 0x3a83126bu},                                            // 0.000999999931
      {"Asin", Asin, 0x3f3504f4u, 0x3f490fdcu},                                            // 0.707106829
      {"Acos", Acos, 0x3f3504f4u, 0x3f490fdau}, {"Atan", Atan, 0x40e24631u, 0x3fb7144au},  // 7.07106829
      {"Asin", Asin, 0xbe800000u, 0xbe815f4eu},                                            // -0.25
      {"Acos", Acos, 0xbe800000u, 0x3fe967aeu}, {"Atan", Atan, 0xc0200000u, 0xbf985b6cu},  // -2.5
  };
  for (const Case& c : cases) {
    // The trace prints the argument as a readable number, since a failure otherwise shows only two
    // integers.
    SCOPED_TRACE(testing::Message() << c.name << "(" << FromBits(c.in) << ")");
    EXPECT_EQ(Bits(c.fn(FromBits(c.in))), c.out);
  }
  struct Case2 {
    // The order is y before x, as in the call. The rows reach all four quadrants, with (3, 0.25)
    // close to the vertical axis.
    uint32_t y, x, out;
  } atan2Cases[] = {
      {0x3f800000u, 0x3f800000u, 0x3f490fdbu},  // (1, 1)
      {0xbf800000u, 0xc0000000u, 0xc02b6374u},  // (-1, -2)
      {0x3f000000u, 0xc0400000u, 0x403e7e0fu},  // (0.5, -3)
      {0x40400000u, 0x3e800000u, 0x3fbe6b7bu},  // (3, 0.25)
      {0xc0e00000u, 0x40a00000u, 0xbf73570au},  // (-7, 5)
  };
  for (const Case2& c : atan2Cases) {
    SCOPED_TRACE(testing::Message() << "Atan2(" << FromBits(c.y) << ", " << FromBits(c.x) << ")");
    EXPECT_EQ(Bits(Atan2(FromBits(c.y), FromBits(c.x))), c.out);
  }
}

// Against the double-precision library rounded to float: never more than one unit apart,
// over whole periods and both signs (a wrong quadrant or a short series shows at once).
TEST(PortableMath, StaysWithinOneUlpOfTheDoubleLibrary) {
  // From -40 to 40 the sweep crosses more than six periods on each side of zero. ASSERT stops at
  // the first bad value instead of reporting thousands.
  for (float x = -40; x <= 40; x += 0.00731f) {
    SCOPED_TRACE(testing::Message() << "x = " << x);
    ASSERT_LE(UlpsApart(Sin(x), float(std::sin(double(x)))), 1);
    ASSERT_LE(UlpsApart(Cos(x), float(std::cos(double(x)))), 1);
    ASSERT_LE(UlpsApart(Tan(x), float(std::tan(double(x)))), 1);
    ASSERT_LE(UlpsApart(Atan(x), float(std::atan(double(x)))), 1);
  }
  // Stays inside [-1, 1], where arcsine and arccosine are defined. The ends themselves are checked
  // exactly in the next test.
  for (float u = -1; u <= 1; u += 0.000377f) {
    SCOPED_TRACE(testing::Message() << "u = " << u);
    ASSERT_LE(UlpsApart(Asin(u), float(std::asin(double(u)))), 1);
    ASSERT_LE(UlpsApart(Acos(u), float(std::acos(double(u)))), 1);
  }
  // The grid covers all four quadrants, where the signs of y and x decide the result.
  for (float y = -9; y <= 9; y += 0.37f) {
    for (float x = -9; x <= 9; x += 0.41f) {
      SCOPED_TRACE(testing::Message() << "Atan2(" << y << ", " << x << ")");
      ASSERT_LE(UlpsApart(Atan2(y, x), float(std::atan2(double(y), double(x)))), 1);
    }
  }
}

TEST(PortableMath, FollowsTheCLibraryAtZerosInfinitiesAndBounds) {
  const float inf = std::numeric_limits<float>::infinity(), pi = 3.14159265f;
  // Compared as bits, because -0.0f == 0.0f holds and would hide a lost sign.
  EXPECT_EQ(Bits(Sin(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(Bits(Tan(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(Bits(Atan(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(Bits(Asin(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(Cos(0.0f), 1.0f);
  // An infinite angle has no sine or cosine, and arguments just outside [-1, 1] have no arcsine or
  // arccosine: each must give NaN.
  EXPECT_TRUE(std::isnan(Sin(inf)));
  EXPECT_TRUE(std::isnan(Cos(-inf)));
  EXPECT_TRUE(std::isnan(Asin(1.0001f)));
  EXPECT_TRUE(std::isnan(Acos(-1.0001f)));
  EXPECT_TRUE(std::isnan(Atan2(std::nanf(""), 1)));
  // Halving a float only lowers its exponent, so pi / 2 is exact and can be compared with ==.
  EXPECT_EQ(Asin(1), pi / 2);
  EXPECT_EQ(Acos(-1), pi);
  EXPECT_EQ(Acos(1), 0.0f);
  EXPECT_EQ(Atan(inf), pi / 2);
  EXPECT_EQ(Bits(Atan2(0.0f, 0.0f)), Bits(0.0f));
  EXPECT_EQ(Bits(Atan2(-0.0f, 0.0f)), Bits(-0.0f));
  // The sign of a zero still counts: negative zero for x means the left half-plane, so the angle
  // is pi, and the sign of y then chooses between pi and -pi.
  EXPECT_EQ(Atan2(0.0f, -0.0f), pi);
  EXPECT_EQ(Atan2(-0.0f, -1.0f), -pi);
  EXPECT_EQ(Atan2(1, 0), pi / 2);
  // Two infinities count as equal in size, so the direction is the diagonal of the second
  // quadrant.
  EXPECT_EQ(Atan2(inf, -inf), 3 * pi / 4);
  EXPECT_EQ(Atan2(-1, inf), -0.0f);
  // Far beyond the accurate range: still a sine's value, not a blow-up.
  for (float x : {1e7f, -3e20f, 1e38f}) {
    SCOPED_TRACE(x);
    // The comparison is false for NaN, so this also demands a real number.
    EXPECT_LE(std::fabs(Sin(x)), 1.0f);
    EXPECT_LE(std::fabs(Cos(x)), 1.0f);
  }
}

}  // namespace
}  // namespace platform::core
