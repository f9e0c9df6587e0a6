/*
 * Checks timed travel of one transform to another's pose, counted in frames of a clocked headless
 * world. The fixture wires a box, a target turned 90 degrees and a counter on OnArrived. A trip is
 * requested with SetTarget and then GoToTarget and plays out as the world steps, while the effects
 * of SnapToTarget and Reset are checked straight after the call.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/TransformTools/Mover.h"
#include "tests/Quendrix/Scripts/TransformTools/ClockedWorld.h"

namespace Quendrix::TransformTools::Motion {
namespace {

using platform::core::Vec3;

TEST(Mover, ShortestAngleDistance) {
  struct Case {
    float start, target, expected;
  };
  // The result is the signed short way round: 730 wraps to 10, so the way to 0 is -10. A half turn
  // keeps the sign of the raw difference, which is why 540 reduces to 180 and -180 stays negative.
  const Case cases[] = {
      {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, -180}, {0, 540, 180}, {730, 0, -10}, {90, 90, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Mover::ShortestAngleDistance(c.start, c.target), c.expected) << c.start << " -> " << c.target;
}

class MoverTest : public ::testing::Test {
 protected:
  MoverTest() {
    auto& target = world.Create("Target").GetTransform();
    target.SetPosition(Vec3(6, -3, 0));
    target.SetEulerAngles(Vec3(0, 90, 0));
    mover._objectToMove = &world.Create("Box").GetTransform();
    // Index 1 is the moved object itself, which gives a trip of zero length.
    mover.Target = {&target, mover._objectToMove};
    mover.TraversalTime = {1.0f, 0.5f};
    mover.OnArrived.AddOwned([this] { ++arrivals; });
    world.Step();  // LIMBO -> IDLE
  }
  // Frames until OnArrived, up to `limit`.
  int FramesToArrive(int limit = 200) {
    // The counter is not cleared here, so a second call after an arrival would return 1.
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step();
      if (arrivals > 0) return frame;
    }
    return -1;
  }

  // Members initialise in declaration order, and the mover's initialiser creates its object in
  // this world, so the world has to come first.
  ClockedWorld world;
  Mover& mover = world.Create("Mover").AddComponent<Mover>();
  int arrivals = 0;
};

TEST_F(MoverTest, ATripArrivesInItsTraversalTimeOnTheTargetsPose) {
  mover.SetTarget(0);
  mover.GoToTarget();
  const int frames = FramesToArrive();
  // One frame starts the trip; then every axis needs about 60 frames of 1/60 s.
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 62);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(mover.State(), Mover::STATE::IDLE);
  EXPECT_EQ(mover._objectToMove->Position(), Vec3(6, -3, 0));
  EXPECT_LT(platform::core::AngleBetween(mover._objectToMove->Rotation(), mover.Target[0]->Rotation()), 1e-3f);
  EXPECT_NEAR(mover.MoveSpeed().x, 6.0f, 1e-5f);
  EXPECT_NEAR(mover.MoveSpeed().z, 0.01f, 1e-7f);  // raised so that the axis still arrives
  EXPECT_NEAR(mover.TurnSpeed().y, 90.0f, 1e-3f);
}

TEST_F(MoverTest, ATripToWhereTheObjectIsArrivesInTheFirstMovingFrame) {
  mover.SetTarget(1);
  mover.GoToTarget();
  // One frame takes the request and the next finds no distance left.
  EXPECT_EQ(FramesToArrive(), 2);
}

TEST_F(MoverTest, AZeroTraversalTimeArrivesAtOnce) {
  mover.TraversalTime[0] = 0;
  mover.SetTarget(0);
  mover.GoToTarget();
  EXPECT_EQ(FramesToArrive(), 2);
  EXPECT_EQ(mover._objectToMove->Position(), Vec3(6, -3, 0));
}

TEST_F(MoverTest, InvalidTargetsAreRefused) {
  // The list holds two targets, so 2 is the first index past its end.
  for (int index : {2, -1}) {
    mover.SnapToTarget(index);
    EXPECT_EQ(mover._objectToMove->Position(), Vec3(0)) << index;
    mover.SetTarget(index);
    mover.GoToTarget();
    world.Step(2);
    EXPECT_EQ(mover.State(), Mover::STATE::IDLE) << index;
  }
  mover.SnapToTarget(0);
  EXPECT_EQ(mover._objectToMove->Position(), Vec3(6, -3, 0));
}

TEST_F(MoverTest, ResetAbandonsATrip) {
  mover.SetTarget(0);
  mover.GoToTarget();
  world.Step(10);
  mover.Reset();
  EXPECT_EQ(mover.State(), Mover::STATE::LIMBO);
  // Together with the ten frames before, this outlasts the 62 frames a full trip may take, so a
  // trip still running would have arrived.
  world.Step(100);
  EXPECT_EQ(arrivals, 0);
}

}  // namespace
}  // namespace Quendrix::TransformTools::Motion
