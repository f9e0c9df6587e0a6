// A thrown body sliced by scripted strokes through the whole road of a slice:
// input, feeder, plane, scanner and physics casts.
#include <gtest/gtest.h>

#include "tests/Scripts/Slice/SliceTestWorld.h"

namespace slice_testing {
namespace {

// The thrown bodies, their triggers and the scanner's mask all use this layer; changing it in one
// place only would leave the casts with nothing to hit.
constexpr int kSliceLayer = 8;

// Each test throws bodies, wires a slicer, waits for the top of the flight, then scripts a stroke
// around the body's place on screen and steps the world to play it.
class SliceIntegrationTest : public ::testing::Test {
 protected:
  SliceIntegrationTest() { w.StaticBox({0, -8, 0}, {40, 1, 40}, false, 0, "floor"); }

  // A ball thrown up from below the view; its child slice trigger records the slices.
  SliceTarget& ThrowBody(float x) {
    auto& o = w.Create("zombie");
    o.SetLayer(kSliceLayer);
    o.GetTransform().SetPosition({x, -5, 0});
    auto& body = o.AddComponent<platform::physics::RigidBody>();
    o.AddComponent<platform::physics::SphereCollider>();
    auto& trigger = w.Create("sliceTrigger", &o.GetTransform());
    trigger.SetLayer(kSliceLayer);
    trigger.AddComponent<platform::physics::SphereCollider>(
        platform::physics::SphereColliderSettings{.radius = 0.6f, .isTrigger = true});
    auto& target = trigger.AddComponent<SliceTarget>();
    target.disableOnSlice = true;
    // For a mass of 1 and gravity of 9.81, a launch at 9.9 rises 9.9 * 9.9 / (2 * 9.81), about 5
    // units. From -5 the ball therefore turns around near height 0.
    body.AddForce({0, 9.9f, 0}, platform::physics::ForceMode::Impulse);
    // Kept in the order thrown, so index 0 is the body that the wait for the apex watches.
    bodies.push_back(&body);
    return target;
  }

  // One feeder, plane and scanner for a finger (or the mouse).
  SliceScanner& Slicer(PlaneAssets& assets, int fingerId) {
    assets.plane.Initialize(20);
    w.Feeder(assets, fingerId);
    auto& scanner = w.Scanner(assets);
    scanner._layerMask = platform::physics::LayerBit(kSliceLayer);
    return scanner;
  }

  // Steps until the first body reaches the top of its flight, near the middle of the view.
  void StepToApex() {
    // Needs at least one thrown body. The limit of 200 steps ends the loop if the body never stops
    // rising, and the check below then reports the wrong height.
    for (int i = 0; i < 200 && bodies.front()->Velocity().y > 0; ++i) w.Step();
    ASSERT_NEAR(bodies.front()->GetTransform().Position().y, 0, 0.3f);
  }

  // The offsets are in world units and are added to where the body is at the time of the call, so
  // strokes are aimed after the apex is reached.
  platform::core::Vec2 Screen(const platform::physics::RigidBody& body, float dx, float dy = 0) {
    return w.Screen(body.GetTransform().Position() + Vec3(dx, dy, 0));
  }

  SliceWorld w;
  PlaneAssets a, b;
  std::vector<platform::physics::RigidBody*> bodies;
};

TEST_F(SliceIntegrationTest, MouseStrokeAcrossTheFlightSlicesItOnceWithSubscribersAndVariable) {
  SliceTarget& target = ThrowBody(0);
  SliceScanner& scanner = Slicer(a, 0);
  int subscriberCalls = 0, published = 0;
  // Counts only calls that pass this very target, so a slice reported for another object would not
  // make up the expected 1.
  scanner.OnSliced.AddOwned([&](ISliceable& t, const SliceSegment&) { subscriberCalls += &t == &target; });
  a.currentSlice.OnChanged.AddOwned([&] { ++published; });
  StepToApex();
  w.script.MouseStroke(Screen(*bodies[0], -3), Screen(*bodies[0], 3), 10);
  w.Step(20);
  EXPECT_EQ(target.slices, 1);
  EXPECT_EQ(subscriberCalls, 1);
  EXPECT_EQ(published, 1);
  EXPECT_GT(a.currentSlice.Value().NearEnd.x, a.currentSlice.Value().NearStart.x);  // cut left to right
}

TEST_F(SliceIntegrationTest, StrokeThatMissesSlicesNothing) {
  SliceTarget& target = ThrowBody(0);
  Slicer(a, 0);
  StepToApex();
  // Both ends lie 4 units above the body, well clear of its trigger of radius 0.6.
  w.script.MouseStroke(Screen(*bodies[0], -3, 4), Screen(*bodies[0], 3, 4), 10);
  w.Step(20);
  EXPECT_EQ(target.slices, 0);
  // The variable still holds its zero start value, so no slice was published either.
  EXPECT_EQ(a.currentSlice.Value().NearStart, Vec3(0));
}

TEST_F(SliceIntegrationTest, TwoFingersSliceTwoBodiesAtOnce) {
  // With the mouse gone and touch on, the strokes can only come from the fingers.
  w.input.SetMousePresent(false);
  w.input.SetTouchSupported(true);
  SliceTarget& left = ThrowBody(-2);
  SliceTarget& right = ThrowBody(2);
  int leftHeard = 0, rightHeard = 0;
  Slicer(a, 0).OnSliced.AddOwned([&](ISliceable&, const SliceSegment&) { ++leftHeard; });
  // The second slicer has its own plane assets and finger, so samples of the two strokes do not
  // mix in one trail.
  Slicer(b, 1).OnSliced.AddOwned([&](ISliceable&, const SliceSegment&) { ++rightHeard; });
  StepToApex();
  w.script.FingerStroke(0, Screen(*bodies[0], -1.5f), Screen(*bodies[0], 1.5f), 6);
  // Runs right to left, against the first stroke. The strokes cover about x -3.5 to -0.5 and 3.5
  // to 0.5, so neither reaches the other body.
  w.script.FingerStroke(1, Screen(*bodies[1], 1.5f), Screen(*bodies[1], -1.5f), 6);
  w.Step(12);
  EXPECT_EQ(left.slices, 1);
  EXPECT_EQ(right.slices, 1);
  EXPECT_EQ(leftHeard, 1);
  EXPECT_EQ(rightHeard, 1);
}

TEST_F(SliceIntegrationTest, FingerFlickWithinOneFrameStillSlicesWhatItCrossed) {
  w.input.SetMousePresent(false);
  w.input.SetTouchSupported(true);
  SliceTarget& target = ThrowBody(0);
  Slicer(a, 0);
  StepToApex();
  // A length of 0 puts the whole stroke into one frame, so the slice has to come from the span
  // between its ends, not from samples along the way.
  w.script.FingerStroke(0, Screen(*bodies[0], -2), Screen(*bodies[0], 2), 0);
  w.Step(3);
  EXPECT_EQ(target.slices, 1);
}

TEST_F(SliceIntegrationTest, MouseFlickWithinOneFrameStillSlicesWhatItCrossed) {
  SliceTarget& target = ThrowBody(0);
  Slicer(a, 0);
  StepToApex();
  // The same flick through the mouse, which reaches the feeder as a different kind of input from
  // touches.
  w.script.MouseStroke(Screen(*bodies[0], -2), Screen(*bodies[0], 2), 0);
  w.Step(3);
  EXPECT_EQ(target.slices, 1);
}

}  // namespace
}  // namespace slice_testing
