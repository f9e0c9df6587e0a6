/*
 * Checks the ring of near and far points behind a slice plane, in which a head index and a length,
 * held in shared variables, mark the live slots. SetPoint adds at the head or overwrites it,
 * Initialize empties the ring, and GetTailIndex with GetSliceSegment walks from the oldest point
 * to the newest. The edge cases are an empty plane, a single point, a full ring that wraps and a
 * capacity of zero. The last test covers the variable that passes a segment on by copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "Scripts/Slice/SlicePlane.h"
#include "tests/Scripts/Slice/SliceTestWorld.h"

namespace slice_testing {
namespace {

Vec3 P(float i) { return {i, 0, 0}; }
Vec3 F(float i) { return {i, 0, 10}; }

TEST(SlicePlaneTest, InitializeEmptiesThePlaneHeadFirst) {
  PlaneAssets a;
  std::string order;
  a.head.OnChanged.AddOwned([&] { order += 'h'; });
  a.length.OnChanged.AddOwned([&] { order += 'l'; });
  a.plane.Initialize(20);
  // Head and length already held -1 and 0, so a write of an unchanged value notifies too.
  EXPECT_EQ(order, "hl");
  EXPECT_EQ(a.plane.HeadIndex(), -1);
  EXPECT_EQ(a.plane.Length(), 0);
  EXPECT_EQ(a.plane.NearPoints(), std::vector<Vec3>(20, Vec3(0)));
  EXPECT_EQ(a.plane.FarPoints().size(), 20u);
  EXPECT_EQ(a.plane.GetTailIndex(), 0);
  // No head exists yet, so the distance is 0, not the 5 that a zeroed slot would give.
  EXPECT_EQ(a.plane.FarDistanceToHead({3, 4, 0}), 0);
  EXPECT_EQ(a.plane.NearDistanceToHead({3, 4, 0}), 0);
}

TEST(SlicePlaneTest, SetPointAddsOverwritesAndWraps) {
  PlaneAssets a;
  a.plane.Initialize(20);
  std::string order;
  a.head.OnChanged.AddOwned([&] { order += 'h'; });
  a.length.OnChanged.AddOwned([&] { order += 'l'; });
  EXPECT_EQ(a.plane.SetPoint(P(0), F(0), false), 0);  // an empty plane always adds
  // Adding writes the length before the head, the reverse of Initialize.
  EXPECT_EQ(order, "lh");
  EXPECT_EQ(a.plane.Length(), 1);

  a.plane.SetPoint(P(1), F(1), true);
  a.plane.SetPoint(P(2), F(2), true);
  a.plane.SetPoint(P(9), F(9), false);  // over the head
  EXPECT_EQ(a.plane.HeadIndex(), 2);
  EXPECT_EQ(a.plane.Length(), 3);
  EXPECT_EQ(a.plane.HeadPos(), P(9));
  EXPECT_EQ(a.plane.FarDistanceToHead(F(6)), 3);
  EXPECT_EQ(a.plane.NearDistanceToHead(P(5)), 4);

  // Points 3 to 19 fill their own slots and point 20 wraps to slot 0, which leaves the tail at 1.
  for (int i = 3; i < 21; ++i) a.plane.SetPoint(P(float(i)), F(float(i)), true);
  EXPECT_EQ(a.plane.Length(), 20);
  EXPECT_EQ(a.plane.HeadIndex(), 0);
  EXPECT_EQ(a.plane.GetTailIndex(), 1);
  EXPECT_EQ(a.plane.NearPoints()[0], P(20));  // the first point is gone
}

TEST(SlicePlaneTest, WalkingTheTrailWrapsFromTheTail) {
  PlaneAssets a;
  a.plane.Initialize(20);
  for (int i = 0; i < 20; ++i) {
    a.plane.NearPoints()[size_t(i)] = P(float(i));
    a.plane.FarPoints()[size_t(i)] = F(float(i));
  }
  a.head.SetValue(2);
  a.length.SetValue(5);
  int i = a.plane.GetTailIndex();
  // 2 - 5 + 1 = -2, which wraps to 18 in a ring of 20.
  EXPECT_EQ(i, 18);
  SliceSegment s;
  std::vector<float> starts;
  // Five points make four segments.
  for (int k = 0; k < 4; ++k) {
    i = a.plane.GetSliceSegment(i, s);
    starts.push_back(s.NearStart.x);
    EXPECT_EQ(s.FarEnd, F(float(i)));
  }
  EXPECT_EQ(starts, (std::vector<float>{18, 19, 0, 1}));
  EXPECT_EQ(i, 2);
}

TEST(SlicePlaneTest, OnePointTrailGivesADegenerateSegment) {
  PlaneAssets a;
  a.plane.Initialize(20);
  a.plane.SetPoint(P(4), F(4), true);
  SliceSegment s;
  // The returned index still moves on to 1, though the segment ends where it starts.
  EXPECT_EQ(a.plane.GetSliceSegment(0, s), 1);
  EXPECT_EQ(s.NearEnd, s.NearStart);
  EXPECT_EQ(s.FarEnd, F(4));
}

TEST(SlicePlaneTest, RingOfNoPointsStillHoldsOne) {
  PlaneAssets a;
  a.plane.Initialize(0);
  EXPECT_EQ(a.plane.SetPoint(P(1), F(1), true), 0);
  EXPECT_EQ(a.plane.SetPoint(P(2), F(2), true), 0);
  EXPECT_EQ(a.plane.Length(), 1);
  EXPECT_EQ(a.plane.HeadPos(), P(2));
}

TEST(SliceSegmentVariableTest, EveryWriteNotifiesAndTheValueStaysOneObject) {
  SliceSegmentVariable v;
  int changes = 0;
  v.OnChanged.AddOwned([&] { ++changes; });
  const SliceSegment* owned = &v.Value();
  SliceSegment s{P(1), P(2), F(1), F(2)};
  v.SetValue(s);
  v.SetValue(s);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(&v.Value(), owned);
  EXPECT_EQ(v.Value().FarEnd, F(2));
  s.Reset();
  EXPECT_EQ(s.NearEnd, Vec3(0));
  EXPECT_EQ(v.Value().NearEnd, P(2));  // a copy, not a reference to the writer's segment
}

}  // namespace
}  // namespace slice_testing
