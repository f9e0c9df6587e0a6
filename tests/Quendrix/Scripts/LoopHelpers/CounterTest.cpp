/*
 * Runs a table of value and maximum pairs through both counter steps: at or past the maximum, one
 * leaves the value as it is and the other returns 0.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/LoopHelpers/Counter.h"

namespace Quendrix::LoopHelpers {
namespace {

TEST(Counter, StepsStopOrWrapAtTheMaximum) {
  struct Case {
    int value, max, increase, wrap;
  };
  const Case cases[] = {{5, 5, 5, 0}, {4, 5, 5, 5}, {0, 0, 0, 0}, {7, 5, 7, 0}, {-1, 3, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Counter::Increase(c.value, c.max), c.increase) << c.value << " " << c.max;
    EXPECT_EQ(Counter::IncreaseWrapAround(c.value, c.max), c.wrap) << c.value << " " << c.max;
  }
}

}  // namespace
}  // namespace Quendrix::LoopHelpers
