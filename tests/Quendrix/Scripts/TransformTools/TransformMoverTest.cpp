/*
 * Tests a plain object that slides a transform's local position from a start to a target in a
 * given time. Setup only records the trip, SnapToStart places the transform, and each Move call
 * advances it and returns true on arrival. The tests call Move themselves without stepping the
 * world, so every call uses the same frame time.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/TransformTools/TransformMover.h"
#include "tests/Quendrix/Scripts/TransformTools/ClockedWorld.h"

namespace Quendrix::TransformTools {
namespace {

using platform::core::Vec3;

// Moves until arrival; the number of Move calls, or -1 past `limit`.
int MovesToArrive(TransformMover& mover, int limit = 1000) {
  for (int i = 1; i <= limit; ++i)
    if (mover.Move(false)) return i;
  return -1;
}

TEST(TransformMover, SlidesTheLocalPositionAtConstantSpeed) {
  ClockedWorld world;
  auto& panel = world.Create("Panel").GetTransform();
  TransformMover mover;
  mover.Setup(&panel, Vec3(-2, 0, 0), Vec3(2, 1, 0), 1.0f);
  EXPECT_EQ(panel.LocalPosition(), Vec3(0));  // nothing moves at set-up
  mover.SnapToStart();
  EXPECT_EQ(panel.LocalPosition(), Vec3(-2, 0, 0));
  EXPECT_FALSE(mover.Move(false));
  // A one second trip covers 1/60 of each axis per call: 4/60 on x and 1/60 on y.
  EXPECT_NEAR(panel.LocalPosition().x, -2 + 4 * ClockedWorld::kDt, 1e-5f);
  EXPECT_NEAR(panel.LocalPosition().y, ClockedWorld::kDt, 1e-5f);
  // The mover keeps its own record: moving the panel meanwhile changes nothing.
  panel.SetLocalPosition(Vec3(50, 50, 50));
  const int moves = MovesToArrive(mover);
  // One of about 60 moves is already spent, which leaves 59, with one either way for rounding.
  EXPECT_GE(moves, 58);
  EXPECT_LE(moves, 60);
  EXPECT_EQ(panel.LocalPosition(), Vec3(2, 1, 0));
}

TEST(TransformMover, ArrivesOnTheFirstMoveWhenThereIsNoWayToGo) {
  struct Case {
    Vec3 start, target;
    float time;
  };
  // The first case has no distance to cover, the second has distance but no time.
  const Case cases[] = {{Vec3(1, 2, 3), Vec3(1, 2, 3), 1.0f}, {Vec3(0), Vec3(5, 0, 0), 0.0f}};
  for (const Case& c : cases) {
    ClockedWorld world;
    auto& panel = world.Create("Panel").GetTransform();
    TransformMover mover;
    mover.Setup(&panel, c.start, c.target, c.time);
    EXPECT_EQ(MovesToArrive(mover), 1);
    EXPECT_EQ(panel.LocalPosition(), c.target);
  }
}

}  // namespace
}  // namespace Quendrix::TransformTools
