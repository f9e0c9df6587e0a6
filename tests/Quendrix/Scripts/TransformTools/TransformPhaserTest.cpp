/*
 * Tests a component that listens to a phaser and writes its three channel values to the rotation,
 * position or scale of its own transform. The phaser publishes during world steps, and the
 * follower applies the values and passes them on as one vector through its own event. The
 * subscription is made after wiring and has to end with the follower.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Phaser/Phaser.h"
#include "Quendrix/Scripts/TransformTools/TransformPhaser.h"
#include "tests/Quendrix/Scripts/TransformTools/ClockedWorld.h"

namespace Quendrix::TransformTools {
namespace {

using platform::core::Vec3;

// A phaser whose three channels hold 10, 20 and 30.
Phaser::Phaser& ConstantPhaser(platform::scene::SceneObject& object) {
  auto& phaser = object.AddComponent<Phaser::Phaser>();
  for (float value : {10.0f, 20.0f, 30.0f}) {
    Phaser::Channel c;
    c.Offset = value;
    phaser._channels.push_back(c);
  }
  return phaser;
}

TEST(TransformPhaser, EachModeDrivesItsPartOfTheLocalTransform) {
  for (auto mode : {TransformPhaser::MODE::ROTATION, TransformPhaser::MODE::MOVE, TransformPhaser::MODE::SCALE}) {
    SCOPED_TRACE(int(mode));
    ClockedWorld world;
    auto& object = world.Create("Bobber");
    auto& tp = object.AddComponent<TransformPhaser>();
    // Wired before the first Step, because the subscription is made while the world steps.
    tp._phaser = &ConstantPhaser(object);
    tp._mode = mode;
    Vec3 relayed(0);
    tp.OnPhase.AddOwned([&](Vec3 v) { relayed = v; });
    tp._phaser->Go();
    world.Step(3);

    const Vec3 expected(10, 20, 30);
    EXPECT_EQ(relayed, expected);
    const auto& t = object.GetTransform();
    const Vec3 applied = mode == TransformPhaser::MODE::ROTATION ? t.LocalEulerAngles()
                         : mode == TransformPhaser::MODE::MOVE   ? t.LocalPosition()
                                                                 : t.LocalScale();
    // Angles are read back from a rotation, so the values are compared with a tolerance.
    EXPECT_NEAR(applied.x, 10, 1e-3f);
    EXPECT_NEAR(applied.y, 20, 1e-3f);
    EXPECT_NEAR(applied.z, 30, 1e-3f);
  }
}

TEST(TransformPhaser, UnsubscribesWhenDestroyed) {
  ClockedWorld world;
  auto& phaserObject = world.Create("Phaser");
  auto& phaser = ConstantPhaser(phaserObject);
  auto& tp = world.Create("Follower").AddComponent<TransformPhaser>();
  // The phaser sits on another object, so it outlives the follower and its subscriber count can
  // still be read afterwards.
  tp._phaser = &phaser;
  world.Step();
  EXPECT_EQ(phaser.OnPhase.Count(), 1u);
  world.Scene().Destroy(tp.Object());
  world.Step();
  EXPECT_EQ(phaser.OnPhase.Count(), 0u);
  phaser.Go();
  world.Step(2);  // publishing reaches no destroyed follower
}

TEST(TransformPhaser, FewerThanThreeValuesAreIgnored) {
  ClockedWorld world;
  auto& object = world.Create("Bobber");
  auto& tp = object.AddComponent<TransformPhaser>();
  const float two[] = {5, 6};
  // Called directly, without a phaser, with one value too few for a vector. Neither the transform
  // nor the stored phase may change, not even in the two components that were supplied.
  tp.DoPhase(two);
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vec3(0));
  EXPECT_EQ(tp.CurrentPhase(), Vec3(0));
}

}  // namespace
}  // namespace Quendrix::TransformTools
