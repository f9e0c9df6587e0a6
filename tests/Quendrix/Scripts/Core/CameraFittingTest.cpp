/*
 * Checks three components that fit a camera to the screen's shape: one letterboxes the viewport,
 * one adjusts the orthographic size and one the field of view. Each test sets a screen size or
 * aspect, lets the locker act through a frame or a direct call, and compares the camera with
 * values worked out by hand. Unusable ratios are covered too, and for two of the lockers the
 * difference between fitting once and following the screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Quendrix/Scripts/Core/AspectRatioLocker.h"
#include "Quendrix/Scripts/Core/FieldOfViewLocker.h"
#include "Quendrix/Scripts/Core/OrthoSizeLocker.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::CameraTools {
namespace {

using platform::render::Camera;
using platform::render::ScreenRect;

// Two cameras under one locker with a desired ratio of 9 : 16. Log lines are collected because
// they show when a viewport was applied.
class AspectRatioLockerTest : public ::testing::Test {
 protected:
  AspectRatioLockerTest() {
    previousSink = platform::core::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
    render.SetScreenSize(1080, 1920);
    locker._cameras = {&world.Create("Main").AddComponent<Camera>(), &world.Create("Ui").AddComponent<Camera>()};
    locker._desiredApectWidth = &width;
    locker._desiredAspectHeight = &height;
  }
  // The sink writes into `log` through this object, so it is replaced before the members are
  // destroyed.
  ~AspectRatioLockerTest() override { platform::core::Log::SetSink(previousSink); }

  void ExpectViewport(const ScreenRect& expected) {
    for (const Camera* camera : locker._cameras) {
      EXPECT_NEAR(camera->Rect().x, expected.x, 1e-5f);
      EXPECT_NEAR(camera->Rect().y, expected.y, 1e-5f);
      EXPECT_NEAR(camera->Rect().width, expected.width, 1e-5f);
      EXPECT_NEAR(camera->Rect().height, expected.height, 1e-5f);
    }
  }

  // Members are initialized in this order: the world has to come before the render system and the
  // locker, which are created in it.
  testing_support::HeadlessWorld world;
  platform::render::RenderSystem& render = world.engine.AddSystem<platform::render::RenderSystem>();
  Variables::IntVariable width{9}, height{16};
  AspectRatioLocker& locker = world.Create("Locker").AddComponent<AspectRatioLocker>();
  std::vector<std::string> log;
  platform::core::Log::Sink previousSink;
};

TEST_F(AspectRatioLockerTest, FitsTheViewportToTheDesiredRatio) {
  struct Case {
    int w, h;
    ScreenRect viewport;
  };
  // At 1080 wide, 9 : 16 needs 1920 of the 2400 rows: 0.8 of the height, with 0.1 left at each
  // end. At 2048 high it needs 1152 of 1536 columns: 0.75 of the width, with 0.125 on each side.
  const Case cases[] = {
      {1080, 1920, {0, 0, 1, 1}},           // the same ratio
      {1080, 2400, {0, 0.1f, 1, 0.8f}},     // narrower: bars above and below
      {1536, 2048, {0.125f, 0, 0.75f, 1}},  // wider: bars left and right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    render.SetScreenSize(c.w, c.h);
    locker.Lock();
    ExpectViewport(c.viewport);
  }
}

TEST_F(AspectRatioLockerTest, AnUnchangedRectangleIsNotAppliedAgain) {
  render.SetScreenSize(1080, 2400);
  locker.Lock();
  EXPECT_EQ(log, std::vector<std::string>{"Update camera viewport"});
  // Moves one camera by hand. The second Lock computes the same rectangle as before, so it logs
  // nothing and leaves this change in place.
  locker._cameras[0]->SetRect({0, 0, 1, 1});
  locker.Lock();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(locker._cameras[0]->Rect(), (ScreenRect{0, 0, 1, 1}));
}

TEST_F(AspectRatioLockerTest, ContinuousLockingFollowsTheScreen) {
  render.SetScreenSize(1080, 2400);
  world.Step();
  ExpectViewport({0, 0.1f, 1, 0.8f});
  render.SetScreenSize(1536, 2048);
  world.Step();
  ExpectViewport({0, 0.1f, 1, 0.8f});  // fitted on the first frame only
  locker._continous = true;
  world.Step();
  ExpectViewport({0.125f, 0, 0.75f, 1});
}

TEST_F(AspectRatioLockerTest, AnUndefinedDesiredRatioGivesTheWholeScreen) {
  render.SetScreenSize(1080, 2400);
  // A height of 0 leaves no ratio to divide by, and the viewport falls back to the full screen
  // without bars.
  height.SetValue(0);
  locker.Lock();
  ExpectViewport({0, 0, 1, 1});
}

TEST(OrthoSizeLocker, KeepsTheReferenceWidthVisible) {
  struct Case {
    float aspect, currentSize;
    bool allowSmaller;
    float newSize, applied;
  };
  // Size 5 at 9 : 16 shows a half width of 2.8125, and dividing by the aspect gives the size that
  // keeps it: 6.25 at 0.45 and 3.75 at 0.75. `newSize` is that result, `applied` what the camera
  // ends up with once the rule on smaller sizes has been used.
  const Case cases[] = {
      {0.45f, 5, false, 6.25f, 6.25f},  // narrower screen: larger size
      {0.75f, 5, false, 3.75f, 5},      // would shrink: the desired size instead
      {0.75f, 5, true, 3.75f, 3.75f},
      {0.75f, 3, false, 3.75f, 3.75f},  // compared with the camera's current size, not the desired one
      {0, 5, false, 5, 5},              // no usable aspect
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    testing_support::HeadlessWorld world;
    auto& camera = world.Create("Camera").AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetAspect(c.aspect);
    camera.SetOrthographicSize(c.currentSize);
    auto& locker = world.Create("Locker").AddComponent<OrthoSizeLocker>();
    locker._camera = &camera;
    locker.DesiredSize = 5;
    locker.AllowSmallerSize = c.allowSmaller;
    world.Step();
    EXPECT_NEAR(locker.NewSize(), c.newSize, 1e-5f);
    EXPECT_NEAR(camera.OrthographicSize(), c.applied, 1e-5f);
  }
}

// The 9 : 16 region a 60 degree camera shows at distance 10 stays whole in view on every screen,
// filling it edge to edge along one axis.
TEST(FieldOfViewLocker, KeepsTheDesiredRegionWholeInView) {
  struct Case {
    int w, h;
    float fov;
  };
  const Case cases[] = {
      {540, 960, 60},        // the ratio itself: the desired field of view, to the bit
      {1080, 1920, 60},      // the same ratio, twice the pixels
      {960, 540, 60},        // landscape: the height fills, more shows at the sides
      {1536, 2048, 60},      // wider than the ratio
      {1080, 2400, 71.64f},  // narrower: the width fills, more shows above and below
  };
  // Half the region's extent at distance 10: about 5.77 high and 3.25 wide. On a 1080 x 2400
  // screen the aspect is 0.45, so the half height must grow to about 7.22, which takes a field of
  // view of 71.64 degrees.
  const float halfHeight = 10 * std::tan(30 * platform::core::kDegToRad), halfWidth = halfHeight * 9 / 16;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    testing_support::HeadlessWorld world;
    world.engine.AddSystem<platform::render::RenderSystem>().SetScreenSize(c.w, c.h);
    auto& camera = world.Create("Camera").AddComponent<Camera>();
    // Starts away from every expected value, so a locker that did nothing would fail each case.
    camera.SetFieldOfView(20);
    auto& locker = world.Create("Locker").AddComponent<FieldOfViewLocker>();
    locker._camera = &camera;
    world.Step();
    // Where the height decides, the desired value must come through exactly, with no rounding from
    // a trip through tan and atan.
    if (c.fov == 60)
      EXPECT_EQ(camera.FieldOfView(), 60.0f);
    else
      EXPECT_NEAR(camera.FieldOfView(), c.fov, 0.01f);
    const float seenHalfHeight = 10 * std::tan(camera.FieldOfView() * 0.5f * platform::core::kDegToRad);
    const float seenHalfWidth = seenHalfHeight * camera.Aspect();
    EXPECT_GE(seenHalfWidth, halfWidth - 1e-4f);
    EXPECT_GE(seenHalfHeight, halfHeight - 1e-4f);
    // The smaller surplus must be zero: the region touches the edges along one axis, so the view
    // is no wider than needed.
    EXPECT_NEAR(std::min(seenHalfWidth - halfWidth, seenHalfHeight - halfHeight), 0, 1e-4f);
  }
}

TEST(FieldOfViewLocker, FollowsAResizedScreenWhileContinuous) {
  testing_support::HeadlessWorld world;
  auto& render = world.engine.AddSystem<platform::render::RenderSystem>();
  render.SetScreenSize(960, 540);
  auto& camera = world.Create("Camera").AddComponent<Camera>();
  auto& locker = world.Create("Locker").AddComponent<FieldOfViewLocker>();
  locker._camera = &camera;
  locker.Continuous = false;
  world.Step();
  render.SetScreenSize(1080, 2400);
  world.Step();
  EXPECT_EQ(camera.FieldOfView(), 60.0f);  // fitted on the first frame only
  locker.Continuous = true;
  world.Step();
  EXPECT_NEAR(camera.FieldOfView(), 71.64f, 0.01f);
  render.SetScreenSize(540, 960);
  world.Step();
  // Back at 9 : 16 the result is exactly 60 again, so the fit starts from the desired value and
  // not from the 71.64 the camera had.
  EXPECT_EQ(camera.FieldOfView(), 60.0f);
}

TEST(FieldOfViewLocker, AnUndefinedRatioGivesTheDesiredFieldOfView) {
  FieldOfViewLocker locker;
  // Called directly, with no world or camera. NaN fails every ordinary comparison and infinity
  // passes a plain "greater than zero", so both need their own case.
  for (const float aspect : {0.0f, -1.0f, NAN, INFINITY}) EXPECT_EQ(locker.FieldOfViewFor(aspect), 60.0f) << aspect;
  locker.DesiredAspectHeight = 0;
  // An aspect of 0.3 is narrower than 9 : 16 and would normally widen the view; without a desired
  // height there is nothing to compare it with.
  EXPECT_EQ(locker.FieldOfViewFor(0.3f), 60.0f);
}

}  // namespace
}  // namespace Quendrix::CameraTools
