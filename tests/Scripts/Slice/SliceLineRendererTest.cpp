#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Scripts/Slice/SliceLineRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "tests/Scripts/Slice/SliceTestWorld.h"
#include "tests/support/GlWindow.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Slicer {
namespace {

using platform::core::Vec3;
using platform::render::LineRenderer;

// A trail renderer on its own line, wired to its own plane variables.
class SliceLineRendererTest : public ::testing::Test {
 protected:
  SliceLineRendererTest()
      : line(world.Create("trail").AddComponent<LineRenderer>()),
        trail(line.Object().AddComponent<SliceLineRenderer>()) {
    trail._lineRenderer = &line;
    trail._nearPoints = &near;
    trail._headIndex = &head;
    trail._length = &length;
    trail._radius = &radius;
  }

  // A ring of `capacity` points, point i at (i, 0, 0).
  void Ring(int capacity) {
    near.Values.clear();
    for (int i = 0; i < capacity; ++i) near.Values.push_back(Vec3(float(i), 0, 0));
  }
  // The ring index each line position shows.
  std::vector<int> ShownIndices() const {
    std::vector<int> shown;
    for (const Vec3& p : line.Positions()) shown.push_back(int(p.x));
    return shown;
  }

  testing_support::HeadlessWorld world;
  Variables::Vector3ArrayVariable near;
  Variables::IntVariable head{-1}, length{0};
  Variables::FloatVariable radius{0.1f};
  LineRenderer& line;
  SliceLineRenderer& trail;
};

TEST_F(SliceLineRendererTest, LineRunsFromTheHeadBackAndCollapsesOntoTheOldestPoint) {
  struct Case {
    const char* name;
    int capacity, head, length, positions;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"short trail, long line", 20, 6, 3, 10, {6, 5, 4, 4, 4, 4, 4, 4, 4, 4}},
      {"trail wraps the ring", 5, 1, 5, 5, {1, 0, 4, 3, 2}},
      {"full ring, head at the end", 4, 3, 4, 4, {3, 2, 1, 0}},
      {"trail longer than the line", 20, 9, 8, 3, {9, 8, 7}},
      {"expired trail shows ring point 0", 6, 3, 0, 4, {0, 0, 0, 0}},
      {"single point", 8, 0, 1, 3, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ring(c.capacity);
    head.SetValue(c.head);
    length.SetValue(c.length);
    line.SetPositionCount(c.positions);
    world.Step();
    EXPECT_EQ(ShownIndices(), c.shown);
  }
}

TEST_F(SliceLineRendererTest, NoPointYetLeavesTheLineUntouched) {
  line.SetPositionCount(3);
  line.SetPositions(std::vector<Vec3>{{7, 7, 7}, {8, 8, 8}, {9, 9, 9}});
  line.SetStartWidth(3);
  line.SetEndWidth(2);
  Ring(5);  // initialised, nothing written: head -1
  length.SetValue(0);
  world.Step();
  EXPECT_EQ(line.GetPosition(0), Vec3(7, 7, 7));
  EXPECT_EQ(line.GetPosition(2), Vec3(9, 9, 9));
  EXPECT_EQ(line.StartWidth(), 3);
  EXPECT_EQ(line.EndWidth(), 2);

  // A stale head beyond a ring that was never made draws nothing either.
  near.Values.clear();
  head.SetValue(2);
  length.SetValue(2);
  world.Step();
  EXPECT_EQ(line.GetPosition(0), Vec3(7, 7, 7));
}

TEST_F(SliceLineRendererTest, StartWidthFollowsTheRadiusEveryFrameAndTapersToAHairline) {
  Ring(4);
  head.SetValue(1);
  length.SetValue(2);
  line.SetPositionCount(4);
  trail.LineScale = 1.5f;
  world.Step();
  EXPECT_FLOAT_EQ(line.StartWidth(), 0.3f);
  EXPECT_FLOAT_EQ(line.EndWidth(), SliceLineRenderer::kEndWidth);

  radius.SetValue(0.4f);  // a cleaver widens the blade
  world.Step();
  EXPECT_FLOAT_EQ(line.StartWidth(), 1.2f);
  EXPECT_FLOAT_EQ(line.EndWidth(), 0.005f);
  EXPECT_GT(line.WidthAt(0), line.WidthAt(0.5f));
  EXPECT_GT(line.WidthAt(0.5f), line.WidthAt(1));
}

TEST_F(SliceLineRendererTest, LineWithoutPositionsOrWithoutRendererIsSafe) {
  Ring(4);
  head.SetValue(1);
  length.SetValue(2);
  world.Step();  // no positions authored
  EXPECT_EQ(line.PositionCount(), 0);
  EXPECT_FLOAT_EQ(line.StartWidth(), 0.2f);

  trail._lineRenderer = nullptr;
  world.Step();
}

TEST(SliceLineRendererStrokeTest, FollowsTheFingerInTheSameFrameAndVanishesAfterRelease) {
  slice_testing::SliceWorld w;
  slice_testing::PlaneAssets assets;
  w.Feeder(assets);
  auto& line = w.Create("trail").AddComponent<LineRenderer>();
  line.SetPositionCount(8);
  auto& trail = line.Object().AddComponent<SliceLineRenderer>();
  trail._lineRenderer = &line;
  trail._nearPoints = &assets.near;
  trail._headIndex = &assets.head;
  trail._length = &assets.length;
  trail._radius = &assets.radiusValue;

  w.script.MouseStroke({100, 400}, {400, 500}, 12);
  for (int frame = 0; frame < 12; ++frame) {
    w.Step();
    if (assets.plane.HeadIndex() < 0) continue;
    SCOPED_TRACE(frame);
    EXPECT_EQ(line.GetPosition(0), assets.plane.HeadPos());
  }
  EXPECT_GT(assets.plane.Length(), 2);
  EXPECT_NE(line.GetPosition(0), line.GetPosition(7));

  w.Step(20);  // released: the samples expire
  EXPECT_EQ(assets.plane.Length(), 0);
  for (int i = 1; i < line.PositionCount(); ++i) EXPECT_EQ(line.GetPosition(i), line.GetPosition(0));
}

// Draws a real stroke through the GL backend: the trail must read as a
// blade's swish, wide and bright at the finger, narrowing and fading along
// the stroke. Needs an X display with OpenGL 3.3 (run under xvfb-run);
// skipped without one. Set HACKLANDS_TRAIL_SNAPSHOTS to a folder to keep
// the picture.
TEST(SliceLineRendererVisualTest, StrokeDrawsATaperingBrightTrail) {
  constexpr int kWidth = 270, kHeight = 480;
  auto gl = testing_support::OpenGlWindow(kWidth, kHeight);
  if (!gl.skip.empty()) GTEST_SKIP() << gl.skip;

  testing_support::HeadlessWorld world;
  auto& rs = world.engine.AddSystem<platform::render::RenderSystem>();
  rs.SetScreenSize(kWidth, kHeight);
  rs.SetBackend(std::move(gl.backend));
  auto& camera = world.Create("camera").AddComponent<platform::render::Camera>();
  camera.GetTransform().SetPosition({0, 0, -10});
  camera.SetBackgroundColor({0.02f, 0.02f, 0.05f, 1});

  // The trail as the game's content authors it: additive, a pale blue-white
  // core fading to a transparent deep blue, one position per live sample.
  platform::render::Material blade(platform::render::ShaderKind::Additive);
  auto& line = world.Create("trail").AddComponent<LineRenderer>();
  line.SetSharedMaterial(&blade);
  line.SetStartColor({0.85f, 0.95f, 1, 1});
  line.SetEndColor({0.2f, 0.4f, 1, 0});
  constexpr int kSamples = 8;
  line.SetPositionCount(kSamples);

  // A curved swipe on the near plane (5 units in front of the camera), newest at the head.
  Variables::Vector3ArrayVariable near;
  Variables::IntVariable head{kSamples - 1}, length{kSamples};
  Variables::FloatVariable radius{0.08f};
  for (int i = 0; i < kSamples; ++i) {
    const float a = 3.6f - 0.22f * float(i);
    near.Values.push_back(Vec3(1.6f * std::cos(a) + 0.3f, 1.6f * std::sin(a) - 0.6f, -5));
  }
  auto& trail = line.Object().AddComponent<SliceLineRenderer>();
  trail._lineRenderer = &line;
  trail._nearPoints = &near;
  trail._headIndex = &head;
  trail._length = &length;
  trail._radius = &radius;

  world.Step();
  std::vector<uint8_t> rgba;
  platform::render::GlBackend::ReadPixels(kWidth, kHeight, rgba);
  rs.SetBackend(nullptr);  // GPU objects go while the context lives
  testing_support::SaveSnapshot("HACKLANDS_TRAIL_SNAPSHOTS", "slice_trail.png", kWidth, kHeight, rgba);

  // Brightness and lit width of the trail across the point where the line passes `world`.
  auto across = [&](const Vec3& p, int& brightest, int& litPixels) {
    const Vec3 s = camera.WorldToScreenPoint(p);
    const int cx = int(s.x), cy = kHeight - 1 - int(s.y);
    brightest = 0;
    litPixels = 0;
    for (int dy = -20; dy <= 20; ++dy)
      for (int dx = -20; dx <= 20; ++dx) {
        const int x = cx + dx, y = cy + dy;
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const uint8_t* px = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
        const int value = (px[0] + px[1] + px[2]) / 3;
        brightest = std::max(brightest, value);
        litPixels += value > 60;
      }
  };
  int headBright = 0, headLit = 0, tailBright = 0, tailLit = 0;
  across(near.Values[kSamples - 1], headBright, headLit);
  across(near.Values[1], tailBright, tailLit);
  EXPECT_GT(headBright, 200) << "the core at the finger is near white";
  EXPECT_GT(headLit, 2 * tailLit) << "the trail narrows along the stroke";
  EXPECT_LT(tailBright, headBright);
}

}  // namespace
}  // namespace Quendrix::Slicer
