/*
 * Drops a ball on a floor and checks that a CollisionCatcher on the ball passes the contact to its
 * subscribers, with the floor as the other collider.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Collisions/CollisionCatcher.h"
#include "tests/support/PhysicsWorldFixture.h"

namespace Quendrix::Collisions {
namespace {

TEST(CollisionCatcherTest, RelaysTheContactThatBeginsOnItsObject) {
  testing_support::PhysicsWorldFixture w;
  auto& floor = w.StaticBox({0, -0.5f, 0}, {10, 1, 10});
  auto& ball = w.Ball({0, 1, 0});
  auto& catcher = ball.Object().AddComponent<CollisionCatcher>();
  int calls = 0;
  const platform::physics::Collider* other = nullptr;
  catcher.OnEnter.AddOwned([&](const platform::physics::Contact& c) {
    ++calls;
    other = c.otherCollider;
  });
  w.Step(120);
  // The ball goes on resting on the floor, yet only the beginning of the contact is relayed.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(other, floor.GetComponent<platform::physics::Collider>());
}

}  // namespace
}  // namespace Quendrix::Collisions
