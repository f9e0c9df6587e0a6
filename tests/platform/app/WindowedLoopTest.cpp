/*
 * Pins down the text ParseWindowSize accepts: two whole numbers from 1 to 16384 joined by one x,
 * with nothing before or after.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/WindowedLoop.h"

namespace {

TEST(ParseWindowSize, AcceptsWidthByHeightWithinBounds) {
  struct Case {
    const char* text;
    int width, height;
  } cases[] = {{"540x960", 540, 960}, {"1x1", 1, 1}, {"16384x16384", 16384, 16384}, {"1920x1080", 1920, 1080}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    ASSERT_TRUE(platform::app::ParseWindowSize(c.text, w, h)) << c.text;
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
}

TEST(ParseWindowSize, RejectsAnythingElseAndLeavesTheSizeAlone) {
  for (const char* text : {"", "540", "540x", "x960", "540*960", "540x960x2", "540x960 ", "0x960", "540x0", "-540x960",
                           "16385x100", "100x16385", "abcxdef", "99999999999x1"}) {
    // 7 and 9 are sizes no case contains, so a parser that stored 540 before finding "540x"
    // incomplete would be caught.
    int w = 7, h = 9;
    EXPECT_FALSE(platform::app::ParseWindowSize(text, w, h)) << '"' << text << '"';
    EXPECT_EQ(w, 7) << text;
    EXPECT_EQ(h, 9) << text;
  }
}

}  // namespace
