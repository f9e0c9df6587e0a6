#include "platform/physics/TouchingPairs.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::physics {
namespace {

using Pairs = TouchingPairs<int>;

std::vector<int> Ended(Pairs& pairs, uint64_t step) {
  std::vector<int> ended;
  pairs.EndUntouched(step, [&](int v) { ended.push_back(v); });
  return ended;
}

TEST(TouchingPairsTest, TellsNewPairsAndEndedOnesInTheOrderTheyBegan) {
  Pairs pairs(4);
  EXPECT_TRUE(pairs.Touch({1, 2}, 12, 1));
  EXPECT_TRUE(pairs.Touch({1, 3}, 13, 1));
  EXPECT_TRUE(pairs.Touch({2, 3}, 23, 1));
  EXPECT_FALSE(pairs.Touch({1, 2}, 12, 1));  // found twice in one step
  EXPECT_TRUE(Ended(pairs, 1).empty());

  EXPECT_FALSE(pairs.Touch({2, 3}, 23, 2));  // still touching
  EXPECT_TRUE(pairs.Touch({3, 4}, 34, 2));
  EXPECT_EQ(Ended(pairs, 2), (std::vector<int>{12, 13}));
  EXPECT_TRUE(pairs.Touch({1, 2}, 12, 3));  // touching again after a step apart: new again
  EXPECT_FALSE(pairs.Touch({3, 4}, 34, 3));
  EXPECT_EQ(Ended(pairs, 3), (std::vector<int>{23}));

  std::vector<int> removed;
  pairs.RemoveIf([](const Pairs::Entry& e) { return e.key.y == 4; }, [&](int v) { removed.push_back(v); });
  EXPECT_EQ(removed, (std::vector<int>{34}));
  ASSERT_EQ(pairs.Entries().size(), 1u);
  EXPECT_EQ(pairs.Entries()[0].value, 12);
}

TEST(TouchingPairsTest, FindsEveryPairAfterGrowingPastItsRoom) {
  Pairs pairs(2);
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(pairs.Touch({uint64_t(i), uint64_t(i) * 7}, i, 1));
  for (int i = 0; i < 300; i += 2) ASSERT_FALSE(pairs.Touch({uint64_t(i), uint64_t(i) * 7}, i, 2));
  EXPECT_EQ(Ended(pairs, 2).size(), 150u);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(pairs.Touch({uint64_t(i), uint64_t(i) * 7}, i, 3), i % 2 == 1) << i;
}

TEST(TouchingPairsTest, AKeptPlaceFindsThePairAndAStaleOneStillDoes) {
  Pairs pairs(4);
  uint32_t first = UINT32_MAX, second = UINT32_MAX;
  EXPECT_TRUE(pairs.Touch({1, 2}, 12, 1, first));
  EXPECT_TRUE(pairs.Touch({1, 3}, 13, 1, second));
  EXPECT_EQ(pairs.Entries()[second].value, 13);
  EXPECT_FALSE(pairs.Touch({1, 3}, 13, 2, second));  // found where it was
  EXPECT_EQ(Ended(pairs, 2), (std::vector<int>{12}));
  // The ended pair moved the other one up: the place kept is stale now.
  EXPECT_FALSE(pairs.Touch({1, 3}, 13, 3, second));
  EXPECT_EQ(pairs.Entries()[second].value, 13);
  EXPECT_TRUE(pairs.Touch({1, 2}, 12, 3, first));  // a place held by another pair is not this one's
  EXPECT_EQ(pairs.Entries()[first].value, 12);
  EXPECT_TRUE(Ended(pairs, 3).empty());
}

}  // namespace
}  // namespace platform::physics
