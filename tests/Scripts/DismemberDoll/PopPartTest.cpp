#include <gtest/gtest.h>

#include "Scripts/DismemberDoll/PopPart.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBoneNode.h"
#include "tests/Scripts/DismemberDoll/MiniDoll.h"

namespace Quendrix::DismemberDoll {
namespace {

using platform::core::Vec3;
using platform::physics::CharacterJoint;

class PopPartTest : public testing::Test {
 protected:
  testing_support::MiniDoll d;
  testing_support::MiniDoll::Part& a = d.parts[0];
  testing_support::MiniDoll::Part& b = d.parts[1];
  testing_support::MiniDoll::Part& c = d.parts[2];
};

TEST_F(PopPartTest, PopSwitchesToFakeBonesAndCutsThePartLoose) {
  int fakeEvents = 0;
  a.pop->OnFakeBonesApplied.AddOwned([&](SkinnedMeshBoneCutter::RendererBonePart& p) {
    EXPECT_EQ(&p, a.mesh);
    ++fakeEvents;
  });
  a.pop->_childParts = {b.pop};
  a.pop->Pop(Vec3(1, 0, 0));
  EXPECT_EQ(fakeEvents, 1);
  EXPECT_EQ(&a.mesh->Renderer->Bones(), &a.mesh->FakeBones.Bones);
  EXPECT_EQ(a.bone->Parent(), nullptr);
  EXPECT_EQ(a.pop->_joint, nullptr);
  // The child part comes off too, on its own bones.
  EXPECT_EQ(b.bone->Parent(), nullptr);
  EXPECT_EQ(b.pop->_joint, nullptr);
  EXPECT_NE(&b.mesh->Renderer->Bones(), &b.mesh->FakeBones.Bones);
  d.world.Step();
  EXPECT_FALSE(a.joint->IsActive());  // switched off, kept for the reset
  EXPECT_FALSE(b.joint->IsActive());
  EXPECT_TRUE(c.joint->IsActive());
}

TEST_F(PopPartTest, OnlyTheLastSiblingToComeOffDetachesTheStepLinks) {
  auto& node = d.world.Create("Node", d.renderers).AddComponent<SkinnedMeshBoneCutter::RendererBoneNode>();
  node.RigRoot = c.bone;
  a.pop->_siblings = a.pop->_attachedSiblings = {b.pop};
  b.pop->_siblings = b.pop->_attachedSiblings = {a.pop};
  for (PopPart* p : {a.pop, b.pop}) {
    p->_stepJoints = {c.joint};
    p->_stepChildren = {c.pop};
    p->_boneNodes = {&node};
  }
  // The links came after the first frame; record the step joints as it would.
  a.pop->OnFirstFrame();
  b.pop->OnFirstFrame();

  a.pop->Pop(Vec3(0));
  EXPECT_TRUE(b.pop->_attachedSiblings.empty());
  EXPECT_EQ(a.pop->_attachedSiblings.size(), 1u);
  EXPECT_EQ(c.pop->_joint, c.joint);  // A still counts B as attached
  EXPECT_NE(c.bone->Parent(), nullptr);

  int fakeEvents = 0;
  b.pop->OnFakeBonesApplied.AddOwned([&](SkinnedMeshBoneCutter::RendererBonePart&) { ++fakeEvents; });
  b.pop->Pop(Vec3(0));
  EXPECT_EQ(b.pop->_stepJoints[0], nullptr);
  EXPECT_EQ(c.bone->Parent(), nullptr);  // the node and the step child let go of C
  EXPECT_EQ(&c.mesh->Renderer->Bones(), &c.mesh->FakeBones.Bones);
  EXPECT_EQ(fakeEvents, 2);  // B's own and its step child's
}

TEST_F(PopPartTest, AStepChildWithAttachedSiblingsStaysOn) {
  c.pop->_siblings = c.pop->_attachedSiblings = {b.pop};
  a.pop->_stepChildren = {c.pop};
  a.pop->Pop(Vec3(0));
  EXPECT_NE(c.bone->Parent(), nullptr);
  EXPECT_NE(c.pop->_joint, nullptr);
}

TEST_F(PopPartTest, ResetRebuildsTheRecordedJointAndFreezesTheBody) {
  d.Release();
  const CharacterJoint* untouched = c.pop->_joint;
  a.pop->Pop(Vec3(1, 0, 0));
  d.world.Step(3);
  EXPECT_GT(platform::core::Length(a.body->Velocity()), 0.1f);
  for (auto* p : {a.pop, c.pop}) p->ResetPart();
  ASSERT_NE(a.pop->_joint, nullptr);
  EXPECT_EQ(&a.pop->_joint->Object(), &a.bone->Object());
  EXPECT_EQ(a.pop->_joint->ConnectedBody(), d.base);
  EXPECT_EQ(a.pop->_joint->Swing1Limit().limit, 33);
  EXPECT_EQ(c.pop->_joint, untouched);  // a joint that was never destroyed is reused
  EXPECT_TRUE(a.body->IsKinematic());
  EXPECT_EQ(a.body->Velocity(), Vec3(0));
  EXPECT_EQ(&a.mesh->Renderer->Bones(), &a.mesh->OriginalBones.Bones);
  d.world.Step();
  EXPECT_EQ(a.bone->Object().GetComponent<CharacterJoint>(), a.pop->_joint);
  EXPECT_TRUE(a.pop->_joint->IsActive());  // acting on the bodies again
}

TEST_F(PopPartTest, AJointThatBreaksIsForgottenAndRebuiltOnReset) {
  d.Release();
  a.body->SetUseGravity(true);
  a.joint->SetBreakForce(0);
  d.world.Step(3);
  ASSERT_EQ(a.bone->Object().GetComponent<CharacterJoint>(), nullptr);
  EXPECT_EQ(a.pop->_joint, nullptr);
  a.pop->Pop(Vec3(1, 0, 0));  // must not touch the freed joint
  a.pop->ResetPart();
  ASSERT_NE(a.pop->_joint, nullptr);
  EXPECT_EQ(a.pop->_joint->ConnectedBody(), d.base);
}

TEST_F(PopPartTest, ForcesFollowTheDirectionAndSkipKinematicBodies) {
  // Kinematic: nothing moves.
  a.pop->Pop(Vec3(1, 0, 0));
  EXPECT_EQ(a.body->Velocity(), Vec3(0));
  // Dynamic with a zero direction: only the random spin about z.
  d.Release();
  b.pop->Pop(Vec3(0));
  EXPECT_EQ(b.body->Velocity(), Vec3(0));
  const Vec3 spin = b.body->AngularVelocity();
  EXPECT_EQ(spin.x, 0);
  EXPECT_EQ(spin.y, 0);
  // Along the direction otherwise.
  c.pop->Pop(Vec3(0, 0, 1));
  EXPECT_GT(c.body->Velocity().z, 1.0f);
}

}  // namespace
}  // namespace Quendrix::DismemberDoll
