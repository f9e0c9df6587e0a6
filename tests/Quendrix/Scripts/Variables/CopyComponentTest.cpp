/*
 * Checks the components that copy a value into a variable: from a constant, from another variable
 * or from a transform. Each test wires source and target by hand, steps a headless world and reads
 * the target. Without the continuous flag the value is written once; with it, a write follows on
 * each frame, and OnChanged serves to count them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Variables/Setters/IntVariableSetter.h"
#include "Quendrix/Scripts/Variables/Setters/Vector3VariableSetterFromTransform.h"
#include "Quendrix/Scripts/Variables/Transferers/StringVariableTransferer.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Variables {
namespace {

using platform::core::Vec3;

// Compares by distance, since rotations leave small rounding errors. Angles get no wrapping, so 0
// and 360 degrees would count as different.
MATCHER_P(Near, expected, "") { return glm::length(arg - expected) < 1e-3f; }

TEST(VariableSetter, WritesOnceOrEveryFrame) {
  for (bool continuous : {false, true}) {
    testing_support::HeadlessWorld world;
    IntVariable target;
    int writes = 0;
    target.OnChanged.AddOwned([&] { ++writes; });
    auto& setter = world.Create("setter").AddComponent<IntVariableSetter>();
    setter._source = 7;
    setter._target = &target;
    setter._continous = continuous;

    world.Step(4);
    EXPECT_EQ(target.Value(), 7);
    // Four frames give four writes in continuous mode, so the first frame does not write twice.
    EXPECT_EQ(writes, continuous ? 4 : 1) << "continuous " << continuous;
  }
}

TEST(VariableTransferer, CopiesTheSourceValue) {
  testing_support::HeadlessWorld world;
  StringVariable from("hello"), to;
  auto& t = world.Create("t").AddComponent<StringVariableTransferer>();
  t._source = &from;
  t._target = &to;
  t._continous = true;
  world.Step();
  EXPECT_EQ(to.Value(), "hello");
  // Changing the source does not touch the target by itself; the next frame's copy brings the new
  // value over.
  from.SetValue("again");
  world.Step();
  EXPECT_EQ(to.Value(), "again");
}

TEST(Vector3VariableSetterFromTransform, ModesWorldAndLocal) {
  using MODE = Vector3VariableSetterFromTransform::MODE;
  struct Case {
    MODE mode;
    bool local;
    Vec3 expected;
  };
  // Child at local (1, 0, 0), scale 3, turned 90 degrees about Y, under a parent
  // at (0, 5, 0) with scale 2 turned 90 degrees about Y.
  const Case cases[] = {
      {MODE::POS, true, {1, 0, 0}},    {MODE::POS, false, {0, 5, -2}},     {MODE::SCALE, true, {3, 3, 3}},
      {MODE::SCALE, false, {6, 6, 6}}, {MODE::ROTATION, true, {0, 90, 0}}, {MODE::ROTATION, false, {0, 180, 0}},
  };
  // The world position of the child is (1, 0, 0) scaled by 2 to (2, 0, 0), turned 90 degrees about
  // Y to (0, 0, -2) and moved by (0, 5, 0) to (0, 5, -2). Scales multiply, 2 * 3 = 6, and the
  // turns share one axis, so they add up to 180.
  for (const auto& c : cases) {
    testing_support::HeadlessWorld world;
    auto& parent = world.Create("parent");
    parent.GetTransform().SetPosition({0, 5, 0});
    parent.GetTransform().SetLocalScale(Vec3(2));
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    auto& child = world.Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalScale(Vec3(3));
    child.GetTransform().SetLocalEulerAngles({0, 90, 0});

    Vector3Variable target;
    auto& s = child.AddComponent<Vector3VariableSetterFromTransform>();
    s._source = &child.GetTransform();
    s._target = &target;
    s._mode = c.mode;
    s._local = c.local;
    world.Step();
    EXPECT_THAT(target.Value(), Near(c.expected)) << int(c.mode) << " local " << c.local;
  }
}

TEST(Vector3VariableSetterFromTransform, UnknownModeWritesNothing) {
  testing_support::HeadlessWorld world;
  // Starts at a value that neither a zero nor the object's own position would match, so a stray
  // write shows up here as well as in the count.
  Vector3Variable target(Vec3(4));
  int writes = 0;
  target.OnChanged.AddOwned([&] { ++writes; });
  auto& o = world.Create("o");
  auto& s = o.AddComponent<Vector3VariableSetterFromTransform>();
  s._source = &o.GetTransform();
  s._target = &target;
  s._mode = Vector3VariableSetterFromTransform::MODE(3);
  s._continous = true;
  world.Step(2);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(target.Value(), Vec3(4));
}

}  // namespace
}  // namespace Quendrix::Variables
