// Floaters: their texts, and the flight to a destination that ends in their destruction.
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/Hacklands/FloatTo.h"
#include "Scripts/Hacklands/ScoreFloater.h"
#include "Scripts/Hacklands/TimeFloater.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Transform.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

// Puts a TheTime clock into the world, from which the floaters' frame times come. Its state is
// static, so TearDown clears it to keep one test's clock out of the next.
class FloatToTest : public ::testing::Test {
 protected:
  void SetUp() override { world.Create("Clock").AddComponent<Quendrix::Core::TheTime>(); }
  void TearDown() override { Quendrix::Core::TheTime::ResetForTests(); }

  testing_support::HeadlessWorld world;
  Quendrix::Variables::TransformVariable destination;
};

TEST_F(FloatToTest, ScoreAndTimeTexts) {
  auto& o = world.Create("Floater");
  auto& floater = o.AddComponent<ScoreFloater>();
  floater._score = &world.Create("Score", &o.GetTransform()).AddComponent<platform::render::TextMesh>();
  floater._multiplier = &world.Create("Multiplier", &o.GetTransform()).AddComponent<platform::render::TextMesh>();
  // A multiplier of 1 is left blank; from the second call on it reads x3.
  floater.SetScore(7, 1);
  EXPECT_EQ(floater._score->Text(), "7");
  EXPECT_EQ(floater._multiplier->Text(), "");
  floater.SetScore(7, 3);
  EXPECT_EQ(floater._multiplier->Text(), "x3");

  auto& time = o.AddComponent<TimeFloater>();
  // Shares the score's label, so the time text replaces the 7.
  time._time = floater._score;
  time.SetTime(20);
  EXPECT_EQ(floater._score->Text(), "+20s");
}

TEST_F(FloatToTest, FliesToAMovingDestinationAndGoesOnArrival) {
  world.Step(2);  // the clock publishes 1/60 s frames from now on
  auto& target = world.Create("Target");
  target.GetTransform().SetPosition({10, 0, 0});
  destination.SetValue(&target.GetTransform());
  auto& o = world.Create("Floater");
  o.GetTransform().SetPosition({0, 0, 0});
  auto& floater = o.AddComponent<FloatTo>();
  floater._floatTarget = Quendrix::Variables::TransformReference(&destination);
  // The speed counts journeys per second, not distance: 2 means half a second, or 30 frames,
  // however far the target is.
  floater._speed = 2;

  // The first frame does not move the floater, so 16 steps cover 15 / 30 of the way and x is 5.
  world.Step(16);  // a quarter of a second: half way, a frame behind
  EXPECT_NEAR(o.GetTransform().Position().x, 10 * 15 / 30.0f, 1e-3f);
  target.GetTransform().SetPosition({10, 4, 0});
  // The target is read anew while the start stays fixed. After 16 / 30 of the journey y is 4 * 16
  // / 30, about 2.13, as if the target had been there from the start.
  world.Step();
  EXPECT_NEAR(o.GetTransform().Position().y, 4 * 16 / 30.0f, 1e-3f);

  // Goes on from the 17 steps already taken. The limit of 60 ends the loop if the floater never
  // arrives, and the range check then fails.
  int frames = 17;
  while (world.Scene().FindObject("Floater") && frames < 60) {
    world.Step();
    ++frames;
  }
  // Within 0.1 of the destination a frame or two before the full half second.
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 31);
}

TEST_F(FloatToTest, WithoutADestinationTheFloaterGoesAtOnce) {
  auto& floater = world.Create("Floater").AddComponent<FloatTo>();
  // The destination holds no transform in this test, so there is nowhere to fly and the first step
  // removes the floater.
  floater._floatTarget = Quendrix::Variables::TransformReference(&destination);
  world.Step();
  EXPECT_EQ(world.Scene().FindObject("Floater"), nullptr);
}

TEST_F(FloatToTest, AReusedFloaterIsParkedOnArrivalAndStartsAgainFromItsNewPlace) {
  world.Step(2);
  auto& target = world.Create("Target");
  target.GetTransform().SetPosition({1, 0, 0});
  destination.SetValue(&target.GetTransform());
  auto& tmpl = world.engine.Assets().Create<platform::scene::ObjectTemplate>("Floater");
  tmpl.SetBuilder([this](platform::scene::Scene& s) -> platform::scene::SceneObject& {
    auto& o = s.CreateObject("Floater");
    auto& floater = o.AddComponent<FloatTo>();
    floater._floatTarget = Quendrix::Variables::TransformReference(&destination);
    // A journey takes a quarter of a second, or 15 frames, so the 20 steps below are enough to
    // arrive.
    floater._speed = 4;
    return o;
  });
  auto& first = world.Scene().Reuse(tmpl, {0, 0, 0});
  world.Step(20);
  // An object made through Reuse is switched off and parked instead of destroyed, so the reference
  // stays valid.
  ASSERT_FALSE(first.ActiveSelf());
  EXPECT_EQ(world.Scene().ParkedCount(tmpl), 1u);

  // Returns the parked object with a new start. Had its old start or elapsed time survived, the
  // position after two steps would not be -3 + 4 * 4 / 60, about -2.73.
  auto& again = world.Scene().Reuse(tmpl, {-3, 0, 0});
  EXPECT_EQ(&again, &first);
  world.Step(2);
  // A frame behind: one step of a quarter-second journey from -3 towards 1.
  EXPECT_NEAR(again.GetTransform().Position().x, -3 + 4 * 4 / 60.0f, 1e-3f);
}

}  // namespace
}  // namespace Hacklands
