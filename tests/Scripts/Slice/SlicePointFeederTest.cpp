/*
 * Drives the feeder frame by frame with fed mouse and touch input and checks what it writes to the
 * plane. A press starts a stroke and movement adds samples, each a near and a far point on the
 * camera ray through the finger. Samples expire with age, so the trail shortens during a stroke
 * and runs out after it. Input has to be fed before the step that is meant to see it.
 */
#include <gtest/gtest.h>

#include "Scripts/Slice/SlicePointFeeder.h"
#include "tests/Scripts/Slice/SliceTestWorld.h"

namespace slice_testing {
namespace {

using platform::input::TouchPhase;

class SlicePointFeederTest : public ::testing::Test {
 protected:
  void SetUp() override { w.Step(); }  // the feeder's first frame initialises the plane
  void HoldMouse(platform::core::Vec2 at) {
    w.input.FeedMouseMove(at);
    w.input.FeedMouseButton(platform::input::kMouseLeft, true);
  }
  void ReleaseMouse() { w.input.FeedMouseButton(platform::input::kMouseLeft, false); }

  SliceWorld w;
  PlaneAssets a;
  // Stays declared after w and a, because its initialiser uses both.
  SlicePointFeeder& feeder = w.Feeder(a);
};

TEST_F(SlicePointFeederTest, StrokeAddsSamplesOnTheCameraRayAtBothDepths) {
  EXPECT_EQ(feeder.State(), SlicePointFeeder::STATE::IDLE);
  EXPECT_EQ(a.plane.Capacity(), 20);
  // The middle of the screen, so the ray runs straight ahead and x stays 0.
  HoldMouse({270, 480});
  w.Step();
  EXPECT_TRUE(a.touchDown.Value());
  EXPECT_EQ(a.plane.Length(), 1);
  const Vec3 near = a.plane.NearPoints()[0], far = a.plane.FarPoints()[0];
  EXPECT_NEAR(near.z, -5, 1e-4f);  // camera at z = -10, near distance 5
  // -10 plus the far distance of 15.
  EXPECT_NEAR(far.z, 5, 1e-4f);
  EXPECT_NEAR(far.x, 0, 1e-4f);
  w.input.FeedMouseMove({300, 480});
  w.Step();
  EXPECT_EQ(a.plane.Length(), 2);
  EXPECT_GT(a.plane.HeadPos().x, near.x);
}

TEST_F(SlicePointFeederTest, FingerHeldStillShrinksTheTrailToOneSample) {
  HoldMouse({100, 100});
  w.Step();
  // Four moves, 110 to 140, join the first press to make five samples.
  for (int x = 110; x < 150; x += 10) {
    w.input.FeedMouseMove({float(x), 100});
    w.Step();
  }
  EXPECT_EQ(a.plane.Length(), 5);
  // The older samples expire, but a finger that is still down keeps one sample alive.
  w.Step(10);  // 1/6 s without moving
  EXPECT_EQ(a.plane.Length(), 1);
  EXPECT_TRUE(a.touchDown.Value());
}

TEST_F(SlicePointFeederTest, SamplesAgeByATenthOfASecondInLongOrNegativeFrames) {
  feeder.LifeTime = 0.15f;
  // Both frame times age a sample by 0.1 s: 0.5 is cut down and -0.01 is not allowed to run the
  // age backwards.
  for (const double frame : {0.5, -0.01}) {
    SCOPED_TRACE(frame);
    HoldMouse({100, 100});
    w.Step();
    ReleaseMouse();
    w.Step(1, frame);  // 0.15 -> 0.05
    w.Step(1, frame);  // still alive when this frame began: -0.05
    EXPECT_EQ(a.plane.Length(), 1);
    EXPECT_FALSE(a.touchDown.Value());
    // Expiry is judged before ageing, so the sample at -0.05 goes only in this frame.
    w.Step(1, frame);
    EXPECT_EQ(a.plane.Length(), 0);
  }
}

TEST_F(SlicePointFeederTest, PausedEndsTheStrokeEveryFrameWhileSamplesExpire) {
  int stopped = 0;
  auto onStop = [&] { ++stopped; };
  feeder.OnSliceStopped = platform::core::Delegate<void()>::FromCallable(&onStop);
  HoldMouse({100, 100});
  w.Step();
  ASSERT_EQ(a.plane.Length(), 1);
  // Counts from here, so that only stops raised by paused frames are compared with the 10 steps.
  stopped = 0;
  feeder.Paused = true;
  w.Step(10);
  EXPECT_EQ(stopped, 10);
  EXPECT_FALSE(a.touchDown.Value());
  EXPECT_EQ(a.plane.Length(), 0);
}

TEST_F(SlicePointFeederTest, NewStrokeStartsAFreshTrail) {
  int started = 0;
  auto onSlicing = [&] { ++started; };
  feeder.OnSlicing = platform::core::Delegate<void()>::FromCallable(&onSlicing);
  HoldMouse({100, 100});
  w.Step();
  w.input.FeedMouseMove({150, 100});
  w.Step();
  ReleaseMouse();
  w.Step();
  ASSERT_EQ(a.plane.Length(), 2);  // still alive after the release
  HoldMouse({400, 400});
  w.Step();
  // The two old samples are dropped at once, so no segment joins (150, 100) to (400, 400).
  EXPECT_EQ(a.plane.Length(), 1);
  EXPECT_EQ(started, 1);  // the first stroke after start-up follows no stop
}

TEST_F(SlicePointFeederTest, FarDistanceTiltsFromBottomToTop) {
  struct Case {
    float bottom, top, screenY, expectedZ;
  };
  // Expected z is -10 plus a depth blended over the screen height of 960. With 2 at the bottom and
  // 10 at the top, y = 480 gives depth 6 and z = -4.
  const Case cases[] = {{15, 15, 0, 5}, {15, 15, 960, 5}, {2, 10, 0, -8}, {2, 10, 960, 0}, {2, 10, 480, -4}};
  for (const Case& c : cases) {
    feeder.FarSliceZ = c.bottom;
    feeder.FarSliceTopZ = c.top;
    HoldMouse({270, c.screenY});
    w.Step();
    EXPECT_NEAR(a.plane.FarPoints()[size_t(a.plane.HeadIndex())].z, c.expectedZ, 1e-3f) << c.bottom << " " << c.screenY;
    ReleaseMouse();
    w.Step();
  }
}

TEST_F(SlicePointFeederTest, FollowsOnlyItsOwnFingerAndIgnoresTheMouseOnTouchDevices) {
  // Mouse present and MouseInput off: touches only.
  feeder.MouseInput = false;
  feeder.FingerId = 1;
  HoldMouse({100, 100});
  w.input.FeedTouch(0, TouchPhase::Began, {200, 200});
  w.Step();
  // Neither the held mouse nor finger 0 may start a stroke for finger 1.
  EXPECT_FALSE(a.touchDown.Value());
  w.input.FeedTouch(1, TouchPhase::Began, {300, 300});
  w.Step();
  EXPECT_TRUE(a.touchDown.Value());

  // A touch device: the mouse counts for nothing even with MouseInput on.
  SliceWorld touchWorld;
  touchWorld.input.SetMousePresent(false);
  touchWorld.input.SetTouchSupported(true);
  PlaneAssets b;
  // Feeder defaults to finger 0 with MouseInput on, which is the case wanted here.
  touchWorld.Feeder(b);
  touchWorld.Step();
  touchWorld.input.FeedMouseMove({100, 100});
  touchWorld.input.FeedMouseButton(platform::input::kMouseLeft, true);
  touchWorld.Step();
  EXPECT_FALSE(b.touchDown.Value());
  touchWorld.input.FeedTouch(0, TouchPhase::Began, {100, 100});
  touchWorld.Step();
  EXPECT_TRUE(b.touchDown.Value());
}

}  // namespace
}  // namespace slice_testing
