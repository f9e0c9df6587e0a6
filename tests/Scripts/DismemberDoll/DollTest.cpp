/*
 * Puts a small doll through cuts, pops, off-screen reports, momentum transfer, reset and
 * destruction. Tests start from a doll that has been activated and released to physics without
 * gravity. A cut is counted and announced at once, but its pop waits for the next world step, so
 * tests step the world before looking at detached parts. A reset returns the parts to READY, where
 * cuts are ignored, so a test that cuts again first calls Activate and steps.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "tests/Scripts/DismemberDoll/MiniDoll.h"

namespace Quendrix::DismemberDoll {
namespace {

using platform::core::Vec3;

class DollTest : public testing::Test {
 protected:
  DollTest() { d.Release(); }
  // Must stay ahead of the references below: members are initialised in declaration order, and
  // these bind to what d's constructor has built.
  testing_support::MiniDoll d;
  Doll& doll = *d.doll;
  testing_support::MiniDoll::Part& a = d.parts[0];
  testing_support::MiniDoll::Part& b = d.parts[1];
  testing_support::MiniDoll::Part& head = d.parts[2];
};

// The handler asks during the cut itself, because the answer depends on what was cut before. Head
// then A gives true, false; after a reset, A then head gives false twice, as the head is no longer
// the first cut.
TEST_F(DollTest, AHeadShotIsTheHeadCutFirst) {
  std::vector<bool> shots;
  doll.OnSlice.AddOwned([&](BodyPart& p) { shots.push_back(doll.IsHeadShot(&p)); });
  testing_support::MiniDoll::Slice(head);
  testing_support::MiniDoll::Slice(a);
  EXPECT_EQ(shots, (std::vector<bool>{true, false}));
  doll.ResetDoll();
  doll.Activate();
  d.world.Step();
  shots.clear();
  testing_support::MiniDoll::Slice(a);
  testing_support::MiniDoll::Slice(head);
  EXPECT_EQ(shots, (std::vector<bool>{false, false}));
}

TEST_F(DollTest, SlicesInOneFramePopInOrderOnTheNextUpdate) {
  std::vector<BodyPart*> popped;
  for (auto& p : d.parts) p.pop->OnDetached.AddOwned([&, part = p.part] { popped.push_back(part); });
  testing_support::MiniDoll::Slice(b);
  testing_support::MiniDoll::Slice(a);
  // Both cuts are already counted here although neither part has come off.
  EXPECT_TRUE(popped.empty());
  EXPECT_EQ(doll.GetPartsSliced(), 2);
  d.world.Step();
  EXPECT_EQ(popped, (std::vector<BodyPart*>{b.part, a.part}));
  EXPECT_FALSE(doll.AllPartsSliced());
  testing_support::MiniDoll::Slice(head);
  EXPECT_TRUE(doll.AllPartsSliced());
  // A queued pop is carried out without counting a slice.
  doll.Pop(0);
  // The doll has three parts, so index 99 adds nothing. The two pending pops are the head's,
  // queued by its slice, and the one for index 0.
  doll.Pop(99);
  EXPECT_EQ(doll.PendingPops(), 2u);
  d.world.Step();
  EXPECT_EQ(doll.PendingPops(), 0u);
  EXPECT_EQ(doll.GetPartsSliced(), 3);
}

TEST_F(DollTest, OffScreenEventOnlyForADollNeverCut) {
  auto& event = d.world.engine.Assets().Create<DataAssets::GameEvent>("OffScreen");
  int raised = 0;
  auto& listener = d.world.Create("Listener").AddComponent<Core::GameEventListener>();
  listener.SetEnabled(false);  // it registers when enabled
  listener.Event = &event;
  listener.SetEnabled(true);
  listener.Response.AddOwned([&] { ++raised; });
  d.world.Step();
  doll._offScreen = &event;
  for (auto& p : d.parts) doll.OffScreenHandler(*p.part);
  // Three reports, one per part, raise the event once in total.
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(doll.IsOffScreenAndUnSliced());
  doll.ResetDoll();
  testing_support::MiniDoll::Slice(a);  // READY after reset: ignored
  doll.Activate();
  d.world.Step();
  testing_support::MiniDoll::Slice(a);
  // The same reports again, but A was cut after activation, so the event stays silent and the
  // count remains 1.
  for (auto& p : d.parts) doll.OffScreenHandler(*p.part);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(doll.IsOffScreen());
  EXPECT_FALSE(doll.IsOffScreenAndUnSliced());
}

TEST_F(DollTest, MomentumGoesToDynamicBodiesOnly) {
  auto& carrier = d.world.Create("Carrier").AddComponent<platform::physics::RigidBody>();
  carrier.SetUseGravity(false);
  d.world.Step();
  const Vec3 velocity(1, 5, 0), spin(0, 0, 2);
  carrier.SetVelocity(velocity);
  carrier.SetAngularVelocity(spin);
  // Makes A the exception: it must stay at rest while the other parts and the base take both
  // velocities.
  a.body->SetKinematic(true);
  doll.TransferMomentum(&carrier);
  EXPECT_EQ(a.body->Velocity(), Vec3(0));
  EXPECT_EQ(a.body->AngularVelocity(), Vec3(0));
  // Each body takes the carrier's motion as it is, wherever it lies in the doll.
  for (const platform::physics::RigidBody* body : {b.body, head.body, d.base}) {
    // A rigid turn about the base would add (0, 0, 2) x (-0.5, 0, 0) = (0, -1, 0) to B and give
    // (1, 4, 0); the doll hands over (1, 5, 0) unchanged. No step runs after the velocities are
    // set, so exact comparison works.
    EXPECT_EQ(body->Velocity(), velocity);
    EXPECT_EQ(body->AngularVelocity(), spin);
  }
}

TEST_F(DollTest, ResetBringsBackTheRestPoseAndClearsEverything) {
  const Vec3 restA = a.bone->LocalPosition();
  testing_support::MiniDoll::Slice(a);
  testing_support::MiniDoll::Slice(b);
  d.world.Step(10);
  testing_support::MiniDoll::Slice(head);  // queued, not yet popped
  doll.AddTorque();
  doll.ResetDoll();
  EXPECT_EQ(doll.GetPartsSliced(), 0);
  EXPECT_EQ(doll.GetPartsOffscreen(), 0);
  EXPECT_EQ(doll.PendingPops(), 0u);
  for (auto& p : d.parts) {
    // A popped bone has no parent, so the reset has to attach it to the base again before its
    // local position means the same as restA.
    EXPECT_EQ(p.bone->Parent(), &d.base->GetTransform());
    EXPECT_TRUE(p.body->IsKinematic());
    EXPECT_EQ(p.part->State(), BodyPart::STATE::READY);
  }
  EXPECT_TRUE(d.base->IsKinematic());
  EXPECT_LT(platform::core::Distance(a.bone->LocalPosition(), restA), 1e-5f);
}

TEST_F(DollTest, APartThatFlewFarIsJoinedAgainAtItsRestPlace) {
  const float rest = platform::core::Distance(a.body->Position(), d.base->Position());
  testing_support::MiniDoll::Slice(a);
  d.world.Step(30);
  // Proves that A really left its place, about 0.5 from the base, so the closing check cannot pass
  // just because nothing moved.
  ASSERT_GT(platform::core::Distance(a.body->Position(), d.base->Position()), 3 * rest);
  doll.ResetDoll();
  d.world.Step();
  // The reset left the bodies kinematic; only once they are dynamic again does the joint have to
  // hold A.
  d.Release();
  d.world.Step(30);  // its joint holds it where the reset put it, not where it had flown
  EXPECT_NEAR(platform::core::Distance(a.body->Position(), d.base->Position()), rest, 0.05f);
}

TEST_F(DollTest, DestroyedDollLeavesNoSubscriptionOnItsParts) {
  for (auto& p : d.parts) EXPECT_EQ(p.part->OnSliced.Count(), 1u);
  // Destroys the Doll component alone. The parts live on, so their handler counts can still be
  // read after the step.
  d.world.Scene().Destroy(doll);
  d.world.Step();
  for (auto& p : d.parts) EXPECT_EQ(p.part->OnSliced.Count(), 0u);
}

}  // namespace
}  // namespace Quendrix::DismemberDoll
