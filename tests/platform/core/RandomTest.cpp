/*
 * Checks that the generator repeats its sequence for a given seed, keeps to the bounds of Range
 * and writes well-formed, distinct identifiers.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace platform::core {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    // Two seeds may agree on a single draw, so only one difference in the hundred is required.
    differs |= x != c.NextU32();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, FloatRangeIsClosedAndIntRangeHalfOpen) {
  Random r(7);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 20000; ++i) {
    const float f = r.Range(-0.5f, 0.5f);
    EXPECT_GE(f, -0.5f);
    EXPECT_LE(f, 0.5f);
    const int n = r.Range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    sawMin |= n == 3;
    sawMaxMinusOne |= n == 5;
  }
  // In 20000 draws from 3, 4 and 5, missing either end would mean that it cannot be reached.
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed integer range gives its first bound.
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, GuidFormat) {
  Random r(1);
  // The fixed 4 and the digit from 8, 9, a or b mark a version 4 (random) UUID.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::string g = r.Guid();
    EXPECT_TRUE(std::regex_match(g, form)) << g;
    seen.insert(g);
  }
  // The set drops duplicates, so 50 entries mean that no identifier came twice.
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
}  // namespace platform::core
