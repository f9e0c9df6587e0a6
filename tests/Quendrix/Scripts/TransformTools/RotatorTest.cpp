/*
 * Tests two components that turn their own transform: one spins at a fixed speed, the other eases
 * towards an angle drawn between two bounds. Both do nothing until Go is called, and both can be
 * put back to a start rotation while off. Requests are made between frames and take effect when
 * the world steps, so the angles are read after a Step.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/TransformTools/RandomRotate.h"
#include "Quendrix/Scripts/TransformTools/Rotator.h"
#include "platform/core/Random.h"
#include "tests/Quendrix/Scripts/TransformTools/ClockedWorld.h"

namespace Quendrix::TransformTools {
namespace {

using platform::core::Vec3;

TEST(Rotator, SpinsOnlyWhileOnAtItsSpeed) {
  ClockedWorld world;
  auto& rotator = world.Create("Spinner").AddComponent<Rotator>();
  rotator.Speed = Vec3(0, 90, 0);
  auto& t = rotator.GetTransform();
  world.Step(3);
  EXPECT_EQ(t.LocalEulerAngles(), Vec3(0));  // off until asked
  rotator.Go();
  // This frame only changes the state. The ten that follow turn 10 x 90 / 60 = 15 degrees.
  world.Step();  // OFF -> ON
  world.Step(10);
  EXPECT_NEAR(t.LocalEulerAngles().y, 15.0f, 1e-3f);  // 1.5 degrees a frame at 60 frames per second
  rotator.Stop();
  world.Step(5);
  EXPECT_NEAR(t.LocalEulerAngles().y, 15.0f, 1e-3f);
}

TEST(Rotator, ResetsToItsStartRotationInItsSpace) {
  for (auto space : {platform::scene::Space::Self, platform::scene::Space::World}) {
    ClockedWorld world;
    auto& parent = world.Create("Parent").GetTransform();
    // Tilting the parent makes local and world angles differ, so a reset applied in the wrong
    // space would show in the angles read back below.
    parent.SetEulerAngles(Vec3(0, 0, 90));
    auto& rotator = world.Create("Spinner", &parent).AddComponent<Rotator>();
    rotator.RelativeSpace = space;
    rotator.StartRotation = Vec3(0, 45, 0);
    rotator.ResetAngle();
    world.Step();
    const auto& t = rotator.GetTransform();
    const Vec3 angles = space == platform::scene::Space::Self ? t.LocalEulerAngles() : t.EulerAngles();
    EXPECT_NEAR(angles.y, 45.0f, 1e-3f) << int(space);
    EXPECT_EQ(rotator.State(), Rotator::STATE::OFF);
  }
}

TEST(RandomRotate, SettlesOnATargetWithinItsBounds) {
  ClockedWorld world;
  platform::core::Random::Shared().Seed(7);
  auto& rr = world.Create("Wobbler").AddComponent<RandomRotate>();
  rr.Min = Vec3(10, 20, 30);
  // With equal bounds the random draw has a single outcome, so the target is known exactly.
  rr.Max = Vec3(10, 20, 30);
  rr.Speed = 6;
  rr.Go();
  world.Step(120);
  EXPECT_EQ(rr.CurrentTarget(), Vec3(10, 20, 30));
  // Rotations are compared by the angle between them, because different Euler triples can describe
  // the same rotation.
  EXPECT_LT(platform::core::AngleBetween(rr.GetTransform().LocalRotation(), platform::core::FromEuler(rr.Min)), 0.5f);
}

TEST(RandomRotate, TargetsOutsideTheReadBackRangeAreNotRetargeted) {
  ClockedWorld world;
  platform::core::Random::Shared().Seed(7);
  auto& rr = world.Create("Wobbler").AddComponent<RandomRotate>();
  // An x of -40 and one of 320 describe the same rotation, so angles read back from the transform
  // need not equal a negative target. The target must then stay as drawn while the rotation still
  // settles on it.
  rr.Min = Vec3(-40, 0, 0);
  rr.Max = Vec3(-20, 0, 0);
  rr.Speed = 6;
  rr.Go();
  world.Step();
  const Vec3 target = rr.CurrentTarget();
  EXPECT_GE(target.x, -40.0f);
  EXPECT_LE(target.x, -20.0f);
  world.Step(200);
  EXPECT_EQ(rr.CurrentTarget(), target);
  EXPECT_LT(platform::core::AngleBetween(rr.GetTransform().LocalRotation(), platform::core::FromEuler(target)), 0.5f);
}

TEST(RandomRotate, ResetAngleRestoresTheStartRotationWhileOff) {
  ClockedWorld world;
  auto& rr = world.Create("Wobbler").AddComponent<RandomRotate>();
  rr.StartRotation = Vec3(0, 30, 0);
  rr.ResetAngle();
  // Go is not called: the reset is carried out by an update in the OFF state.
  world.Step();
  EXPECT_NEAR(rr.GetTransform().LocalEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_EQ(rr.State(), RandomRotate::STATE::OFF);
}

}  // namespace
}  // namespace Quendrix::TransformTools
