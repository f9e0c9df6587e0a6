/*
 * Lays trails straight onto the plane, steps the world and checks which targets the scanner
 * slices. The scanner casts along the depth lines of the trail, calls Slice on what it finds,
 * publishes the segment in currentSlice and raises OnSliced. A target is sliced at most once a
 * frame, and a frame with hits plays one sound. No feeder ages the points here, so a trail stays
 * in place and is scanned again on each later step.
 */
#include <gtest/gtest.h>

#include "Scripts/Slice/SliceScanner.h"
#include "tests/Scripts/Slice/SliceTestWorld.h"

namespace slice_testing {
namespace {

class SliceScannerTest : public ::testing::Test {
 protected:
  SliceScannerTest() {
    // Done by hand, since no feeder is there to set the plane up.
    a.plane.Initialize(20);
    scanner.OnSliced.AddOwned([this](ISliceable& target, const SliceSegment&) { order.push_back(&target); });
    scanner.OnPlayHitSound = platform::core::Delegate<void()>::FromCallable(&hitSound);
    a.currentSlice.OnChanged.AddOwned([this] { ++published; });
  }
  // A depth line at x, from z = -5 to z = 5.
  void Point(float x, float y = 0, bool add = true) { a.plane.SetPoint({x, y, -5}, {x, y, 5}, add); }

  SliceWorld w;
  PlaneAssets a;
  SliceScanner& scanner = w.Scanner(a);
  std::vector<ISliceable*> order;
  int hits = 0;
  // A member, not a constructor local, because the delegate is built from its address and called
  // in later steps.
  std::function<void()> hitSound = [this] { ++hits; };
  int published = 0;
};

TEST_F(SliceScannerTest, OnePointTrailIsOneCastAlongItsDepthLine) {
  SliceTarget& target = w.StaticTarget({0, 0, 0});
  Point(0);
  w.Step();
  EXPECT_EQ(target.slices, 1);
  EXPECT_EQ(target.lastSegment.NearEnd, target.lastSegment.NearStart);
  EXPECT_EQ(target.lastSegment.FarStart, Vec3(0, 0, 5));
  EXPECT_EQ(order, std::vector<ISliceable*>{&target});
  EXPECT_EQ(published, 1);
  EXPECT_EQ(a.currentSlice.Value().NearStart, Vec3(0, 0, -5));
  EXPECT_EQ(hits, 1);
}

TEST_F(SliceScannerTest, ObjectCrossedByManyLinesIsSlicedOncePerFrame) {
  SliceTarget& target = w.StaticTarget({0, 0, 0}, {3, 3, 3});
  a.lines.SetValue(3);
  // Three points make two quads, and the box, x from -1.5 to 1.5, is crossed by lines of both.
  for (float x : {-1.0f, 0.0f, 1.0f}) Point(x);
  w.Step();
  EXPECT_EQ(target.slices, 1);
  EXPECT_EQ(hits, 1);
  w.Step();
  EXPECT_EQ(target.slices, 2);                    // scanned afresh next frame
  EXPECT_EQ(target.lastSegment.NearStart.x, -1);  // the oldest quad, whose depth line found it first
  EXPECT_EQ(target.lastSegment.NearEnd.x, 0);
}

TEST_F(SliceScannerTest, HitsOfOneCastAreReportedNearestFirst) {
  // Created out of depth order, so creation order cannot pass for distance from the near end at z
  // = -5.
  SliceTarget& back = w.StaticTarget({0, 0, 3}, {0.5f, 0.5f, 0.5f});
  SliceTarget& front = w.StaticTarget({0, 0, -3}, {0.5f, 0.5f, 0.5f});
  SliceTarget& middle = w.StaticTarget({0, 0, 0}, {0.5f, 0.5f, 0.5f});
  Point(0);
  w.Step();
  EXPECT_EQ(order, (std::vector<ISliceable*>{&front, &middle, &back}));
  EXPECT_EQ(hits, 1);  // one sound however many were sliced
  EXPECT_EQ(published, 3);
}

TEST_F(SliceScannerTest, PausedScansNothingAndMissesSoundNothing) {
  SliceTarget& target = w.StaticTarget({0, 0, 0});
  // The box reaches only to x = 0.5, so this line misses it.
  Point(3);
  w.Step();
  EXPECT_EQ(hits, 0);
  Point(0);
  scanner.Paused = true;
  w.Step();
  EXPECT_EQ(target.slices, 0);
  scanner.Paused = false;
  w.Step();
  EXPECT_EQ(target.slices, 1);
}

TEST_F(SliceScannerTest, RadiusCountsOnlyWithTheRadiusFlag) {
  // The box starts at x = 0.5: a thin line at 0 misses it, while a radius of 0.6 reaches it.
  SliceTarget& target = w.StaticTarget({0.6f, 0, 0}, {0.2f, 0.2f, 0.2f});
  a.radiusValue.SetValue(0.6f);
  Point(0);
  w.Step();
  EXPECT_EQ(target.slices, 0);
  a.withRadius.SetValue(true);
  w.Step();
  EXPECT_EQ(target.slices, 1);
}

TEST_F(SliceScannerTest, OnlyLayersInTheMaskAndObjectsThatCanBeSlicedCount) {
  w.StaticBox({0, 0, -2}, {1, 1, 1});  // nothing to slice on it
  SliceTarget& other = w.StaticTarget({0, 0, 2}, {1, 1, 1}, 9);
  SliceTarget& target = w.StaticTarget({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 8);
  scanner._layerMask = platform::physics::LayerBit(8);
  Point(0);
  w.Step();
  EXPECT_EQ(order, std::vector<ISliceable*>{&target});
  EXPECT_EQ(other.slices, 0);
}

TEST_F(SliceScannerTest, NoInteriorLinesAtAllStillScansTheNearEdge) {
  // The box spans x from -0.1 to 0.1 at the near depth. The depth lines at -1 and 1 pass it by, so
  // only a cast along the near edge can find it.
  SliceTarget& target = w.StaticTarget({0, 0, -5}, {0.2f, 0.2f, 0.2f});
  a.lines.SetValue(-1);
  Point(-1);
  Point(1);
  w.Step();
  EXPECT_EQ(target.slices, 1);
}

}  // namespace
}  // namespace slice_testing
