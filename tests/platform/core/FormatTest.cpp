/*
 * Pins down the text that ToString, Format and FormatTo produce. Tables pair a value or a
 * composite format with its expected text, first for well-formed input and then for malformed
 * input, where the format itself comes back. The last tests cover the separators taken from a
 * Culture, including the current one shared by the process, and the reuse of the caller's string.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>

#include "platform/core/Format.h"

namespace platform::core {
namespace {

// One value, the format applied to it and the text wanted. FormatArg lets floats, integers, bools
// and text share one table.
struct ValueCase {
  FormatArg value;
  const char* format;
  const char* expected;
};

TEST(Format, NumbersInTheInvariantCulture) {
  const ValueCase cases[] = {
      {2.5f, "", "2.5"},
      {3.0f, "", "3"},
      {0.1f, "", "0.1"},
      {-0.25f, "G", "-0.25"},
      {1234567.0f, "", "1234567"},
      {1e7f, "", "1E+07"},
      {0.0001f, "", "0.0001"},
      {0.00001f, "", "1E-05"},
      {0.1, "", "0.1"},
      {12.3456, "", "12.3456"},
      {1e15, "", "1E+15"},
      {123456789012345.0, "", "123456789012345"},
      {3.14159, "G3", "3.14"},
      {2.5f, "F2", "2.50"},
      {2.675, "F2", "2.67"},  // 2.675 is stored just below, as the exact value rounds
      {-1.5f, "F0", "-2"},
      {0.125, "F2", "0.13"},  // halves round away from zero
      {2.5, "F0", "3"},
      {1.005, "F2", "1.00"},  // stored just below the half
      {-2.5f, "N0", "-3"},
      {9.9951, "F2", "10.00"},
      {0.004, "F2", "0.00"},
      {0.6f, "F0", "1"},
      {7.0, "f1", "7.0"},
      {1234567.891, "N2", "1,234,567.89"},
      {-999.5, "N0", "-1,000"},
      {1234.5678, "E2", "1.23E+003"},
      {0.00012, "e3", "1.200e-004"},
      {std::numeric_limits<double>::quiet_NaN(), "F2", "NaN"},
      {-std::numeric_limits<float>::infinity(), "", "-Infinity"},
      {5, "D2", "05"},
      {-5, "D3", "-005"},
      {123, "D2", "123"},
      {42, "", "42"},
      {int64_t(9000000000), "", "9000000000"},
      {std::numeric_limits<int64_t>::min(), "D", "-9223372036854775808"},
      {1234567, "N0", "1,234,567"},
      {12, "F2", "12.00"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      {int64_t(-1), "X", "FFFFFFFFFFFFFFFF"},
      {true, "", "True"},
      {false, "D2", "False"},
      {"text", "F2", "text"},
  };
  for (const auto& c : cases) {
    // The message repeats the format because many rows share the same loop and would otherwise be
    // hard to tell apart.
    EXPECT_EQ(ToString(c.value, c.format), c.expected) << "format '" << c.format << "', expected " << c.expected;
  }
}

TEST(Format, CompositeFormats) {
  struct Case {
    const char* format;
    const char* expected;
  };
  // Every row gets the same arguments: {0} is 12.5, {1} is "ab", {2} is 7 and {3} is true. In
  // "{2:D2}:{3:D2}" the number is padded to 07, while the bool ignores its format and gives True.
  // A positive width pads on the left and a negative one on the right, so "[{0,6:F2}]" puts one
  // space before the five characters of 12.50.
  const Case cases[] = {
      {"Loaded in {0}ms", "Loaded in 12.5ms"},
      {"{1}{0}{1}", "ab12.5ab"},
      {"{2:D2}:{3:D2}", "07:True"},
      {"{{0}} is {0}", "{0} is 12.5"},
      {"}}{{", "}{"},
      {"[{2,4}]", "[   7]"},
      {"[{1,-4}]", "[ab  ]"},
      {"[{0,6:F2}]", "[ 12.50]"},
      {"no placeholders", "no placeholders"},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_TRUE(FormatTo(out, c.format, 12.5, "ab", 7, true)) << c.format;
    EXPECT_EQ(out, c.expected) << c.format;
  }
  // Doubled braces are reduced to single ones even when there are no arguments.
  EXPECT_EQ(Format("{{x}}"), "{x}");
}

TEST(Format, MalformedFormatsGiveTheFormatTextBack) {
  const char* cases[] = {
      "{2}",       // no argument 2
      "x {0",      // unclosed
      "x {",       // brace at the end
      "a } b",     // stray closing brace
      "{}",        // no index
      "{a}",       // not a number
      "{0:D2}",    // D takes integers only (argument 0 is a float)
      "{0:F100}",  // precision beyond two digits
      "{0:0.00}",  // custom patterns are not supported
      "{0,x}",     // bad alignment
  };
  for (const char* format : cases) {
    // The old content shows that a failure replaces the string with the format text, neither
    // appending to it nor leaving a half-written result.
    std::string out = "previous";
    EXPECT_FALSE(FormatTo(out, format, 1.5f, "t")) << format;
    EXPECT_EQ(out, format);
    EXPECT_EQ(Format(format, 1.5f, "t"), format);
  }
  // An unknown format letter for a single value also gives the format back.
  EXPECT_EQ(ToString(2.5f, "Z"), "Z");
}

TEST(Format, CultureSeparators) {
  // The decimal separator comes first, then the group separator.
  const Culture comma{",", "."};
  EXPECT_EQ(ToString(2.5f, "F2", comma), "2,50");
  EXPECT_EQ(ToString(2.5f, "", comma), "2,5");
  EXPECT_EQ(ToString(1234567.5, "N1", comma), "1.234.567,5");
  EXPECT_EQ(ToString(0.001f, "", comma), "0,001");
  EXPECT_EQ(ToString(1.5e-7, "", comma), "1,5E-07");
  // The culture touches only the separators: the integer 7 is unchanged, while 0.25 rounds away
  // from zero to 0,3.
  EXPECT_EQ(Format(comma, "{0} / {1:F1}", 7, 0.25), "7 / 0,3");
  EXPECT_EQ(Format("{0:F1}", 0.25), "0.3");

  // The current culture outlives this test, so it is saved here and put back below; otherwise
  // later tests in the same process would format with these separators.
  const Culture saved = Culture::Current();
  Culture::SetCurrent({"'", " "});
  EXPECT_EQ(Format(Culture::Current(), "{0:N2}", 1234.5), "1 234'50");
  Culture::SetCurrent(saved);
  EXPECT_EQ(Culture::Invariant().decimalSeparator, ".");
}

TEST(Format, WritesIntoTheCallersString) {
  std::string out;
  out.reserve(64);
  const char* before = out.data();
  // Each call replaces the text, and the longest result, "99:297:49.5", has 11 characters. The 64
  // reserved are therefore enough, and the unchanged data pointer shows that no call swapped the
  // buffer. D2 is a minimum width, so 297 keeps its three digits.
  for (int i = 0; i < 100; ++i) FormatTo(out, "{0:D2}:{1:D2}:{2:F1}", i, i * 3, i * 0.5f);
  EXPECT_EQ(out, "99:297:49.5");
  EXPECT_EQ(out.data(), before);
}

}  // namespace
}  // namespace platform::core
