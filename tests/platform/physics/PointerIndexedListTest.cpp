#include "platform/physics/PointerIndexedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace platform::physics {
namespace {

using List = PointerIndexedList<int>;

std::vector<int> Values(const List& list) {
  std::vector<int> values;
  for (const List::Entry& e : list.Entries()) values.push_back(e.value);
  return values;
}

TEST(PointerIndexedListTest, TheLastEntryTakesThePlaceOfOneRemoved) {
  std::array<int, 4> things{};
  List list(4);
  for (int i = 0; i < 4; ++i) list.Put(&things[size_t(i)], i);
  list.Put(&things[2], 20);  // the same key again: a new value, not a new entry
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 20, 3}));
  EXPECT_TRUE(list.Remove(&things[1]));
  EXPECT_EQ(Values(list), (std::vector<int>{0, 3, 20}));
  EXPECT_FALSE(list.Remove(&things[1]));  // gone already
  EXPECT_TRUE(list.Remove(&things[2]));   // the moved entry is still found
  EXPECT_TRUE(list.Remove(&things[3]));
  EXPECT_EQ(Values(list), (std::vector<int>{0}));
  list.ValueAt(0) = 7;
  list.Put(&things[1], 1);
  EXPECT_EQ(Values(list), (std::vector<int>{7, 1}));
}

TEST(PointerIndexedListTest, FindsEveryEntryThroughGrowthAndManyRemovals) {
  // Far more keys than the list had room for, so that probe runs are long
  // and removals must close the gaps they leave.
  std::vector<char> things(2000);
  List list(2);
  for (size_t i = 0; i < things.size(); ++i) list.Put(&things[i], int(i));
  for (size_t i = 0; i < things.size(); i += 3) ASSERT_TRUE(list.Remove(&things[i])) << i;
  for (size_t i = 0; i < things.size(); ++i) ASSERT_EQ(list.Remove(&things[i]), i % 3 != 0) << i;
  EXPECT_TRUE(list.Entries().empty());
}

}  // namespace
}  // namespace platform::physics
