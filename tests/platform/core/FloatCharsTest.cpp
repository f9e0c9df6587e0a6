/*
 * Checks the printf_form functions against std::to_chars, which serves as the reference. Doubles()
 * builds one list of hand-picked and generated inputs, ToChars() gives the expected text, and the
 * test compares Shortest, Fixed and Scientific with it for each value.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/FloatChars.h"
#include "platform/core/Random.h"

namespace platform::core::chars {
namespace {

// The printf forms stand in for to_chars in builds without floating-point
// to_chars; numbers must read the same there, so they must match to the letter.
std::vector<double> Doubles() {
  std::vector<double> values = {0.0,     -0.0,    1.0,    -1.0,       0.1,        0.25,        2.5,    1e-7,
                                123.456, 1e21,    1e22,   5e-324,     DBL_MAX,    DBL_MIN,     0.3,    2.0 / 3.0,
                                1.005,   1234.5,  0.125,  9.999999e9, 1.0 / 3.0,  123456789.0, 0.5e-5, 4.35,
                                1e100,   -2.675,  16.0,   100.0,      0.000123,   7.0e-10,     3.14159, 1.5e300};
  // The fixed seed gives the same list on every run, so a failure can be repeated.
  Random random(7);
  for (int i = 0; i < 4000; ++i) {
    // Random bit patterns cover every exponent; finite values only.
    uint64_t bits = (uint64_t(random.Range(0, 1 << 30)) << 34) ^ (uint64_t(random.Range(0, 1 << 30)) << 4) ^
                    uint64_t(random.Range(0, 16));
    const double v = std::bit_cast<double>(bits);
    if (std::isfinite(v)) values.push_back(v);
    // Sixty-fourths are exact in binary, so some land exactly halfway between two decimals, such
    // as 8/64 = 0.125 at two places, and test how ties round.
    values.push_back(double(random.Range(-100000, 100000)) / 64.0);
  }
  return values;
}

std::string ToChars(double v, std::chars_format format, int precision = -1) {
  char buf[1000];
  // A negative precision picks the overload that writes the shortest digits that read back to the
  // same value.
  auto r = precision < 0 ? std::to_chars(buf, buf + sizeof buf, v, format)
                         : std::to_chars(buf, buf + sizeof buf, v, format, precision);
  // to_chars writes no terminating zero, so r.ptr marks the end of the text.
  return std::string(buf, r.ptr);
}

TEST(FloatChars, PrintfFormsWriteWhatToCharsWrites) {
  char buf[1000];
  for (double v : Doubles()) {
    SCOPED_TRACE(ToChars(v, std::chars_format::scientific));
    EXPECT_EQ(printf_form::Shortest(v, buf, sizeof buf), ToChars(v, std::chars_format::scientific));
    // A double beyond float's range cannot be converted with a defined result, so 1.5f takes its
    // place.
    const float f = std::fabs(v) < FLT_MAX ? float(v) : 1.5f;
    char fbuf[64];
    auto r = std::to_chars(fbuf, fbuf + sizeof fbuf, f, std::chars_format::scientific);
    EXPECT_EQ(printf_form::Shortest(f, buf, sizeof buf), std::string(fbuf, r.ptr));
    for (int decimals : {0, 1, 2, 3, 7}) {
      if (std::fabs(v) < 1e30) {
        EXPECT_EQ(printf_form::Fixed(v, decimals, buf, sizeof buf), ToChars(v, std::chars_format::fixed, decimals));
      }
    }
    // No finite double needs more than 767 significant digits to be written exactly, so 780
    // compares the whole exact expansion. The text takes at most 788 characters and fits the
    // buffer.
    EXPECT_EQ(printf_form::Scientific(v, 780, buf, sizeof buf), ToChars(v, std::chars_format::scientific, 780));
  }
}

}  // namespace
}  // namespace platform::core::chars
