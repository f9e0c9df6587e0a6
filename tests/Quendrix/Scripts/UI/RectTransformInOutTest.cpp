/*
 * Checks where an element is placed beyond its parent's edges, and drives a panel slider frame by
 * frame through a pass. Go asks for a pass, and world.Step then carries it through setting up,
 * moving in, holding, moving out and back to idle. The fixture shares one world, a panel with its
 * hold and park marks, and a counter of finished passes. Tests step the world once before Go, so
 * the slider has already parked and hidden the panel.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/UI/RectTransformEdge.h"
#include "Quendrix/Scripts/UI/RectTransformInOut.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRect.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using platform::core::Vec2;
using platform::core::Vec3;
using Quendrix::UI::RectTransformEdge;
using Quendrix::UI::RectTransformInOut;
using EDGE = RectTransformEdge::EDGE;
using STATE = RectTransformInOut::STATE;

TEST(RectTransformEdgeTest, PlacesTheElementWhollyOutsideEachEdge) {
  testing_support::HeadlessWorld world;
  auto& parent = world.Create("Parent");
  parent.AddComponent<platform::ui::UIRect>().SizeDelta = {800, 600};
  auto& child = world.Create("Child", &parent.GetTransform());
  auto& rect = child.AddComponent<platform::ui::UIRect>();
  rect.SizeDelta = {100, 40};
  // The distance is half the parent plus the element's full size: 800 / 2 + 100 = 500 at the
  // sides, 600 / 2 + 40 = 340 at top and bottom. The other axis keeps its value from {10, 20}.
  const struct {
    EDGE edge;
    Vec3 expected;
  } cases[] = {
      {EDGE::LEFT, {-500, 20, 0}},
      {EDGE::RIGHT, {500, 20, 0}},
      {EDGE::TOP, {10, 340, 0}},
      {EDGE::BOTTOM, {10, -340, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(RectTransformEdge::GetParentEdgePos(c.edge, rect, {10, 20}), c.expected);
}

// A 100 x 40 panel in an 800 x 600 parent: rests at (0, 100), parks at (0, -1000).
struct RectTransformInOutTest : ::testing::Test {
  RectTransformInOutTest() {
    auto& parent = world.Create("Parent");
    parent.AddComponent<platform::ui::UIRect>().SizeDelta = {800, 600};
    auto& panel = world.Create("Panel", &parent.GetTransform());
    container = &panel.AddComponent<platform::ui::UIRect>();
    container->SizeDelta = {100, 40};
    hold = &Mark(parent, {0, 100, 0});
    park = &Mark(parent, {0, -1000, 0});
    slider = &world.Create("Slider").AddComponent<RectTransformInOut>();
    slider->_container = container;
    slider->_holdPos = hold;
    slider->_parkPos = park;
    slider->_moveIn = EDGE::LEFT;
    slider->_moveOut = EDGE::RIGHT;
    slider->_moveInTime = slider->_moveOutTime = 0.1f;
    slider->_ignoreTimeScale = true;
    slider->OnDone.AddOwned([this] { ++done; });
  }
  platform::ui::UIRect& Mark(platform::scene::SceneObject& parent, Vec3 at) {
    auto& o = world.Create("Mark", &parent.GetTransform());
    o.GetTransform().SetLocalPosition(at);
    return o.AddComponent<platform::ui::UIRect>();
  }
  // Frames until the slider reaches `state`, at most `limit`; -1 when it never does.
  int FramesUntil(STATE state, int limit = 100) {
    // Steps before it looks, so the smallest answer is 1 and a state that holds at the call is not
    // reported until a frame has passed.
    for (int i = 1; i <= limit; ++i) {
      world.Step();
      if (slider->State() == state) return i;
    }
    return -1;
  }

  testing_support::HeadlessWorld world;
  platform::ui::UIRect *container, *hold, *park;
  RectTransformInOut* slider;
  int done = 0;
};

TEST_F(RectTransformInOutTest, SlidesInHoldsSlidesOutAndParks) {
  world.Step();
  EXPECT_EQ(slider->State(), STATE::IDLE);
  EXPECT_FALSE(container->Object().ActiveSelf());
  EXPECT_EQ(container->LocalPosition(), park->LocalPosition());

  slider->Go();
  // The first frame sets the pass up and the second begins the move, so the panel still stands at
  // its start: x = -(400 + 100), and y = 100 from the hold mark.
  world.Step(2);
  EXPECT_EQ(slider->State(), STATE::MOVING_IN);
  EXPECT_TRUE(container->Object().ActiveSelf());
  EXPECT_EQ(container->LocalPosition(), Vec3(-500, 100, 0)) << "starts just off the left edge";
  EXPECT_GT(FramesUntil(STATE::HOLDING), 0);
  EXPECT_EQ(container->LocalPosition(), hold->LocalPosition());
  // The hold lasts one second of real time at 60 frames a second.
  const int held = FramesUntil(STATE::MOVING_OUT);
  EXPECT_NEAR(held, 60, 2);
  EXPECT_GT(FramesUntil(STATE::IDLE), 0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(container->Object().ActiveSelf());
  EXPECT_EQ(container->LocalPosition(), park->LocalPosition());
}

TEST_F(RectTransformInOutTest, ZeroHoldLeavesOnTheNextUpdateAndGoWhileRunningStartsAnotherPass) {
  slider->_holdTime = 0;
  world.Step();
  slider->Go();
  ASSERT_GT(FramesUntil(STATE::HOLDING), 0);
  // A Go during the hold neither restarts nor lengthens this pass. The request is kept, and it
  // takes effect on the first frame after the slider is idle again.
  slider->Go();
  world.Step();
  EXPECT_EQ(slider->State(), STATE::MOVING_OUT);
  ASSERT_GT(FramesUntil(STATE::IDLE), 0);
  EXPECT_EQ(done, 1);
  world.Step();
  EXPECT_EQ(slider->State(), STATE::SETTING_UP) << "the Go made while running starts the next pass";
}

TEST_F(RectTransformInOutTest, ParkStopsAPassMidway) {
  world.Step();
  slider->Go();
  world.Step(3);
  slider->Park();
  EXPECT_EQ(slider->State(), STATE::IDLE);
  EXPECT_FALSE(container->Object().ActiveSelf());
  // The extra frames show that the parked slider does not resume, and that a pass cut short is not
  // counted as done.
  world.Step(5);
  EXPECT_EQ(slider->State(), STATE::IDLE);
  EXPECT_EQ(done, 0);
}

}  // namespace
