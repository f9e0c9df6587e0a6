#include <gtest/gtest.h>

#include <vector>

#include "Scripts/Slice/DebugSliceGrid.h"
#include "Scripts/Slice/SlicePlane.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Slicer {
namespace {

using platform::core::Rgba;
using platform::core::Vec3;
using platform::render::DebugLine;

// A slice plane wired to variables of its own, initialised with `capacity` points.
struct OwnPlane {
  explicit OwnPlane(int capacity) {
    plane._headIndex = &head;
    plane._length = &length;
    plane._scanLines = &scanLines;
    plane._nearPoints = &near;
    plane._farPoints = &far;
    plane._sliceWithRadius = &withRadius;
    plane._radius = &radius;
    plane.Initialize(capacity);
  }
  // Sample i: near point (i, 0, 0), far point (i, 0, 2).
  void Samples(int count) {
    for (int i = 0; i < count; ++i) plane.SetPoint(Vec3(float(i), 0, 0), Vec3(float(i), 0, 2), true);
  }
  Variables::IntVariable head{-1}, length{0}, scanLines{1};
  Variables::Vector3ArrayVariable near, far;
  Variables::BoolVariable withRadius{false};
  Variables::FloatVariable radius{0.25f};
  SlicePlane plane;
};

// A grid over its own plane; the frame's debug lines are read back from the render system.
class DebugSliceGridTest : public ::testing::Test {
 protected:
  DebugSliceGridTest()
      : render(world.engine.AddSystem<platform::render::RenderSystem>()),
        grid(world.Create("grid").AddComponent<DebugSliceGrid>()) {
    render.SetBackend(std::make_unique<platform::render::NullBackend>(platform::render::NullBackend::Frames::Keep));
    grid._slicePlane = &own.plane;
  }

  void Samples(int count) { own.Samples(count); }
  const std::vector<DebugLine>& Drawn() {
    world.Step();
    return render.LastFrame().debugLines;
  }
  static int Count(const std::vector<DebugLine>& lines, const Rgba& color) {
    int n = 0;
    for (const DebugLine& l : lines) n += l.color == color;
    return n;
  }

  testing_support::HeadlessWorld world;
  platform::render::RenderSystem& render;
  OwnPlane own{20};
  Variables::IntVariable& length = own.length;
  Variables::IntVariable& scanLines = own.scanLines;
  Variables::BoolVariable& withRadius = own.withRadius;
  DebugSliceGrid& grid;
};

TEST_F(DebugSliceGridTest, DrawsTheLinesTheScannerCastsOverAKnownRibbon) {
  Samples(3);  // two quads, one interior scan line: three lines across each quad
  const auto& lines = Drawn();
  auto line = [](Vec3 a, Vec3 b, Rgba c) { return DebugLine{a, b, c}; };
  const Rgba white = DebugSliceGrid::kWhite, green = DebugSliceGrid::kGreen, red = DebugSliceGrid::kRed;
  const std::vector<DebugLine> expected = {
      line({0, 0, 0}, {0, 0, 2}, white), line({0, 0, 0}, {1, 0, 0}, green), line({0, 0, 1}, {1, 0, 1}, green),
      line({0, 0, 2}, {1, 0, 2}, green), line({1, 0, 0}, {1, 0, 2}, white), line({1, 0, 0}, {2, 0, 0}, green),
      line({1, 0, 1}, {2, 0, 1}, green), line({1, 0, 2}, {2, 0, 2}, green), line({2, 0, 0}, {2, 0, 2}, red),
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].start, expected[i].start);
    EXPECT_EQ(lines[i].end, expected[i].end);
    EXPECT_EQ(lines[i].color, expected[i].color);
  }
  EXPECT_TRUE(grid.Spheres().empty());  // no radius, no spheres
}

TEST_F(DebugSliceGridTest, LinesAcrossEachQuadFollowTheScanLineCount) {
  struct Case {
    int scanLines, acrossEachQuad;
  };
  // -1 leaves only the near edge, as the scanner does; below that nothing crosses the quad.
  const Case cases[] = {{-2, 0}, {-1, 1}, {0, 2}, {3, 5}};
  Samples(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scanLines);
    scanLines.SetValue(c.scanLines);
    const auto& lines = Drawn();
    EXPECT_EQ(Count(lines, DebugSliceGrid::kGreen), 3 * c.acrossEachQuad);
    EXPECT_EQ(Count(lines, DebugSliceGrid::kWhite), 3);
    EXPECT_EQ(Count(lines, DebugSliceGrid::kRed), 1);
  }
  scanLines.SetValue(-1);
  const auto& nearEdgeOnly = Drawn();
  EXPECT_EQ(nearEdgeOnly[1].start, Vec3(0, 0, 0));
  EXPECT_EQ(nearEdgeOnly[1].end, Vec3(1, 0, 0));
}

TEST_F(DebugSliceGridTest, ShortTrailsDrawTheHeadAloneOrNothing) {
  EXPECT_TRUE(Drawn().empty());  // initialised, never written

  Samples(1);
  const auto& one = Drawn();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].start, Vec3(0, 0, 0));
  EXPECT_EQ(one[0].end, Vec3(0, 0, 2));
  EXPECT_EQ(one[0].color, DebugSliceGrid::kRed);

  length.SetValue(0);  // the samples expired
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(DebugSliceGridTest, TrailAcrossTheRingEndIsDrawnOldestFirst) {
  Samples(22);  // capacity 20: the trail holds samples 2..21, wrapping at the ring's end
  scanLines.SetValue(-2);
  const auto& lines = Drawn();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines.front().start, Vec3(2, 0, 0));
  EXPECT_EQ(lines[18].start, Vec3(20, 0, 0));
  EXPECT_EQ(lines.back().start, Vec3(21, 0, 0));
  EXPECT_EQ(lines.back().color, DebugSliceGrid::kRed);
}

TEST_F(DebugSliceGridTest, RadiusModeMarksEveryEndPointWithASphereWhenShown) {
  withRadius.SetValue(true);
  Samples(2);  // one quad with three lines across, plus two depth lines
  const size_t gridLines = 5;
  EXPECT_EQ(Drawn().size(), gridLines);  // development view hidden: no wire spheres
  EXPECT_EQ(grid.Spheres().size(), 2 * gridLines);
  EXPECT_EQ(grid.Spheres()[0], Vec3(0, 0, 0));
  EXPECT_EQ(grid.Spheres()[1], Vec3(0, 0, 2));

  render.SetShowDebugLines(true);
  const auto& shown = Drawn();
  EXPECT_EQ(shown.size(), gridLines + 2 * gridLines * 3 * platform::render::DebugDraw::kCircleSegments);
  // The first sphere's circle about the X axis starts one radius above its centre.
  EXPECT_EQ(shown[gridLines].start, Vec3(0, 0.25f, 0));
  EXPECT_EQ(grid.Spheres().size(), 2 * gridLines);  // cleared every frame, not grown
}

TEST(DebugSliceGridWithoutRenderTest, StillRecordsItsSpheres) {
  testing_support::HeadlessWorld world;
  OwnPlane own(4);
  own.withRadius.SetValue(true);
  own.Samples(1);
  auto& grid = world.Create("grid").AddComponent<DebugSliceGrid>();
  grid._slicePlane = &own.plane;
  world.Step();
  EXPECT_EQ(grid.Spheres().size(), 2u);
}

}  // namespace
}  // namespace Quendrix::Slicer
