#include <gtest/gtest.h>

#include "Quendrix/Scripts/Core/EnableById.h"
#include "Quendrix/Scripts/DataAssets/IdentifierReference.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Core {
namespace {

using DataAssets::Identifier;
using DataAssets::IdentifierReference;

// One EnableById watching `current` for `english`, with one object on each list.
class EnableByIdTest : public ::testing::Test {
 protected:
  EnableById& Make(bool onChanged) {
    world.Scene().BeginBuild();
    auto& e = world.Create("switch").AddComponent<EnableById>();
    e._currentId = &current;
    e._id = &english;
    e._objectsToEnable = {&on};
    e._objectsToDisable = {&off};
    e._onChanged = onChanged;
    world.Scene().EndBuild();
    return e;
  }

  Identifier english, french;  // assets outlive the scenes, as in the game
  IdentifierReference current{&english};
  testing_support::HeadlessWorld world;
  platform::scene::SceneObject& on = world.Create("on");
  platform::scene::SceneObject& off = world.Create("off");
};

TEST_F(EnableByIdTest, UpdatesWhenEnabledAndOnSwitches) {
  Make(true);
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
  world.Step();  // subscribes on its first frame
  current.SetVariable(&french);
  EXPECT_FALSE(on.ActiveSelf());
  EXPECT_TRUE(off.ActiveSelf());
  current.SetVariable(nullptr);  // none is no match
  EXPECT_FALSE(on.ActiveSelf());
  current.SetVariable(&english);
  EXPECT_TRUE(on.ActiveSelf());
}

TEST_F(EnableByIdTest, IgnoresSwitchesWithoutOnChangedAndUnsubscribesWhenDestroyed) {
  auto& e = Make(false);
  world.Step();
  current.SetVariable(&french);
  EXPECT_TRUE(on.ActiveSelf());
  e.SetEnabled(false);
  e.SetEnabled(true);  // the update on enable sees the switch
  EXPECT_FALSE(on.ActiveSelf());

  EXPECT_EQ(current.ValueChanged.Count(), 1u);
  world.Scene().Destroy(e.Object());
  world.Step();
  EXPECT_EQ(current.ValueChanged.Count(), 0u);
}

}  // namespace
}  // namespace Quendrix::Core
