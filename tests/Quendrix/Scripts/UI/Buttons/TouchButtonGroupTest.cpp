/*
 * Tests a group that tells, for each of its buttons, whether a pointer is inside its rectangle.
 * Touches and mouse input are fed to the input system, a Step lets the group scan them, and the
 * result is read from IsInside, whose entries follow the order of the buttons. Go and Stop are
 * requests that the group honours in later updates, so the tests step before they check the state.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/UI/Buttons/TouchButtonGroup.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using platform::core::Vec2;
using platform::input::TouchPhase;
using Quendrix::UI::Buttons::TouchButtonGroup;
using STATE = TouchButtonGroup::STATE;

// Two 100 x 50 buttons centred on (100, 100) and (300, 100), screen pixels.
struct TouchButtonGroupTest : ::testing::Test {
  // The input system belongs to the world's engine, so the world must be declared before this
  // reference.
  TouchButtonGroupTest() : input(world.engine.AddSystem<platform::input::Input>()) {
    group = &world.Create("Group").AddComponent<TouchButtonGroup>();
    for (float x : {100.0f, 300.0f}) {
      auto& o = world.Create("Button");
      o.GetTransform().SetPosition({x, 100, 0});
      // A size of 100 x 50 round the centre spans x 50 to 150 and y 75 to 125 for the first
      // button, and x 250 to 350 for the second.
      o.AddComponent<platform::ui::UIRect>().SizeDelta = {100, 50};
      group->_buttons.push_back(&o.AddComponent<platform::ui::Image>());
    }
    world.Step(2);  // initialised, then active (Go starts set)
  }
  // The finger stays down after this single Began until an Ended is fed for the same id.
  void Hold(int finger, Vec2 at) { input.FeedTouch(finger, TouchPhase::Began, at); }
  std::vector<bool> Flags() const { return group->IsInside; }

  testing_support::HeadlessWorld world;
  platform::input::Input& input;
  TouchButtonGroup* group;
};

TEST_F(TouchButtonGroupTest, FlagsEachButtonATouchIsInsideEdgesIncluded) {
  ASSERT_EQ(group->State(), STATE::ACTIVE);
  struct Case {
    std::vector<Vec2> touches;
    std::vector<bool> expected;
  };
  // The point at x 200 falls in the gap between 150 and 250, and 49.9 lies just left of the first
  // button's edge at 50.
  const Case cases[] = {
      {{{100, 100}}, {true, false}},          {{{90, 95}, {110, 105}}, {true, false}},  // two fingers in one button
      {{{50, 75}, {350, 125}}, {true, true}},                                           // exactly on the corners
      {{{200, 100}}, {false, false}},         {{{49.9f, 100}}, {false, false}},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.touches.size(); ++i) Hold(int(i), c.touches[i]);
    world.Step();
    EXPECT_EQ(Flags(), c.expected);
    // The ids must match those used when pressing, or a finger would stay down into the next case.
    for (size_t i = 0; i < c.touches.size(); ++i) input.FeedTouch(int(i), TouchPhase::Ended, c.touches[i]);
    world.Step(2);
    EXPECT_EQ(Flags(), std::vector<bool>({false, false})) << "lifted fingers leave no flag";
  }
}

TEST_F(TouchButtonGroupTest, HeldMouseCountsOnlyWithoutTouches) {
  // The mouse is over the second button and the finger goes to the first, so the flags show which
  // of the two was used.
  input.FeedMouseMove({300, 100});
  input.FeedMouseButton(platform::input::kMouseLeft, true);
  world.Step();
  EXPECT_EQ(Flags(), std::vector<bool>({false, true}));
  Hold(0, {100, 100});
  world.Step();
  EXPECT_EQ(Flags(), std::vector<bool>({true, false})) << "the mouse is ignored while a finger is down";
}

TEST_F(TouchButtonGroupTest, StopClearsTheFlagsAndGoResumes) {
  Hold(0, {100, 100});
  world.Step();
  ASSERT_TRUE(group->IsInside[0]);
  group->Stop();
  world.Step();
  EXPECT_EQ(group->State(), STATE::DISABLED);
  EXPECT_EQ(Flags(), std::vector<bool>({false, false}));
  world.Step();
  EXPECT_FALSE(group->IsInside[0]) << "a disabled group scans nothing";
  group->Go();
  // The finger has been down all along, so the flag returns without a new touch.
  world.Step(2);
  EXPECT_TRUE(group->IsInside[0]);
}

TEST(TouchButtonGroupStartTest, BecomesActiveOnItsSecondUpdateAndStopWaitsForThat) {
  testing_support::HeadlessWorld world;
  auto& group = world.Create("Group").AddComponent<TouchButtonGroup>();
  // Go starts set, and this Stop does not cancel it. The first update leaves the group disabled,
  // the second activates it, and only the third carries out the waiting stop.
  group.Stop();
  world.Step();
  EXPECT_EQ(group.State(), STATE::DISABLED);
  world.Step();
  EXPECT_EQ(group.State(), STATE::ACTIVE);
  world.Step();
  EXPECT_EQ(group.State(), STATE::DISABLED);
}

}  // namespace
