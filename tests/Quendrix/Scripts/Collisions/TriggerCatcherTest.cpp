/*
 * Lets a ball fall through a trigger box and checks that a TriggerCatcher on the box reports its
 * entry and its exit, each with the ball's collider.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"
#include "tests/support/PhysicsWorldFixture.h"

namespace Quendrix::Collisions {
namespace {

TEST(TriggerCatcherTest, RelaysEnterAndExitWithTheOtherCollider) {
  testing_support::PhysicsWorldFixture w;
  auto& trigger = w.StaticBox({0, 2, 0}, {4, 1, 4}, true);
  auto& catcher = trigger.AddComponent<TriggerCatcher>();
  auto& silent = trigger.AddComponent<TriggerCatcher>();  // no subscribers: nothing to do
  auto& ball = w.Ball({0, 4, 0});
  // Both events write to one list, so the comparison checks their order and number as well as the
  // collider: one entry, then one exit.
  std::vector<std::pair<char, platform::physics::Collider*>> seen;
  catcher.OnEnter.AddOwned([&](platform::physics::Collider& c) { seen.emplace_back('+', &c); });
  catcher.OnExit.AddOwned([&](platform::physics::Collider& c) { seen.emplace_back('-', &c); });
  w.Step(120);
  auto* collider = ball.Object().GetComponent<platform::physics::Collider>();
  const std::vector<std::pair<char, platform::physics::Collider*>> expected{{'+', collider}, {'-', collider}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(silent.OnEnter.Empty());
}

}  // namespace
}  // namespace Quendrix::Collisions
