/*
 * Checks that runtime sets keep their elements unique and in the order they were added, and that
 * they empty themselves when disabled, logging their asset name; also that ObjectReference starts
 * out null and holds a plain pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quendrix/Scripts/DataAssets/ObjectReference.h"
#include "Quendrix/Scripts/DataAssets/RuntimeFloatSet.h"
#include "Quendrix/Scripts/DataAssets/RuntimeTransformValuesSet.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetRegistry.h"

namespace Quendrix::DataAssets {
namespace {

TEST(RuntimeSet, AddKeepsElementsUniqueAndRemoveReportsWhetherItFoundOne) {
  RuntimeFloatSet set;
  set.Add(1);
  set.Add(2);
  set.Add(1);
  EXPECT_EQ(set.Items, (std::vector<float>{1, 2}));
  EXPECT_FALSE(set.Remove(5));
  EXPECT_TRUE(set.Remove(1));
  EXPECT_EQ(set.Items, (std::vector<float>{2}));

  RuntimeTransformValuesSet records;  // records compare by value
  TransformTools::TransformValues a, b;
  b.Position = {1, 0, 0};
  records.Add(a);
  // Equal to a in its values although it is another object, so it is not added; only a and b
  // remain.
  records.Add(TransformTools::TransformValues());
  records.Add(b);
  EXPECT_EQ(records.Items.size(), 2u);
}

TEST(RuntimeSet, ForgetsItsContentWhenTheRunEnds) {
  std::vector<std::string> lines;
  platform::core::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  {
    platform::scene::AssetRegistry registry;
    auto& set = registry.Create<RuntimeFloatSet>("Speeds");
    set.Add(3);
    set.OnDisable();
    EXPECT_TRUE(set.Items.empty());
  }
  platform::core::Log::SetSink({});
  // The first line comes from the explicit OnDisable, the second from the registry's end, so even
  // an empty set logs its clearing.
  EXPECT_EQ(lines, (std::vector<std::string>{"Clear Speeds", "Clear Speeds"}));
}

TEST(ObjectReference, HoldsOneObjectOrNone) {
  struct Mode {};
  ObjectReference<Mode> ref;
  EXPECT_EQ(ref.Reference, nullptr);
  Mode m;
  ref.Reference = &m;
  EXPECT_EQ(ref.Reference, &m);
}

}  // namespace
}  // namespace Quendrix::DataAssets
