/*
 * Checks what a renderer part holds after a build and how cutting and resetting use it. A build
 * records the original bones, makes fake copies below the part's rig root and lists which bones to
 * drop when another renderer comes off. Applying points the renderer at the fake set, disabling
 * swaps single slots of a part that stays, and resetting goes back to the recorded set. The later
 * tests rebuild the same rig to see that nothing from the earlier build is left over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "platform/core/Log.h"
#include "tests/Scripts/SkinnedMeshBoneCutter/SmallRig.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::SkinnedMeshBoneCutter {
namespace {

using platform::core::Vec3;
using platform::scene::Transform;

// Poses pass through chains of parent transforms, so positions are compared with a small tolerance
// instead of exactly.
void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class RendererBonePartTest : public testing::Test {
 protected:
  RendererBonePartTest() : rig(world.Scene()) { rig.Build(); }

  testing_support::HeadlessWorld world;
  testing_support::SmallRig rig;
};

TEST_F(RendererBonePartTest, FakeBonesAreRigidCopiesUnderAHolderOnTheRigRoot) {
  const BoneSet& fake = rig.arm->FakeBones;
  ASSERT_NE(fake.RootBone, nullptr);
  EXPECT_EQ(fake.RootBone->Object().Name(), "Fake_ArmL");
  EXPECT_EQ(fake.RootBone->Parent(), rig.armL);
  // The arm's bones are Chest, ArmL and HandL, so slot 1 is the rig root and slots 0 and 2 are
  // copies.
  ASSERT_EQ(fake.Bones.size(), 3u);
  EXPECT_EQ(fake.Bones[1], rig.armL);  // the rig root itself stays real
  for (size_t i : {0u, 2u}) {
    const Transform* real = rig.arm->OriginalBones.Bones[i];
    EXPECT_EQ(fake.Bones[i]->Object().Name(), "Fake_" + real->Object().Name());
    EXPECT_EQ(fake.Bones[i]->Parent(), fake.RootBone);
    ExpectNear(fake.Bones[i]->Position(), real->Position());
  }
  EXPECT_EQ(rig.arm->OriginalBones.RootBone, rig.armL);
  EXPECT_EQ(rig.arm->Renderer->Bones()[0], rig.chest);  // the build changes no renderer
}

TEST_F(RendererBonePartTest, AppliedFakeBonesFollowOnlyTheRigRoot) {
  rig.chest->SetLocalEulerAngles({0, 0, 20});  // a pose other than the rest pose
  rig.arm->ApplyFakeBones();
  const auto& bones = rig.arm->Renderer->Bones();
  EXPECT_EQ(&bones, &rig.arm->FakeBones.Bones);
  ExpectNear(bones[0]->Position(), rig.chest->Position());  // snapped to the pose of the moment
  ExpectNear(bones[2]->Position(), rig.handL->Position());

  std::vector<Vec3> local;
  // Positions are recorded in ArmL's space before anything moves. Afterwards ArmL is detached,
  // moved and turned, and the real Chest and HandL are shifted, yet each applied bone must keep
  // its recorded local position. A renderer still bound to the real Chest or HandL would fail
  // here.
  for (Transform* b : bones) local.push_back(rig.armL->InverseTransformPoint(b->Position()));
  rig.armL->SetParent(nullptr);
  rig.armL->SetPosition({5, 2, 1});
  rig.armL->Rotate({0, 1, 0}, 70, platform::scene::Space::World);
  rig.chest->SetLocalPosition({0, 2, 0});
  rig.handL->SetLocalPosition({1, 1, 1});
  for (size_t i = 0; i < bones.size(); ++i) ExpectNear(rig.armL->InverseTransformPoint(bones[i]->Position()), local[i]);
}

TEST_F(RendererBonePartTest, ResetAfterACutRestoresBonesPoseAndVisibility) {
  auto* renderer = rig.arm->Renderer;
  // Plain auto makes a copy here, so the array survives the renderer being pointed at another set.
  const auto original = renderer->Bones();
  rig.arm->ApplyFakeBones();
  rig.arm->DisableRenderer();
  rig.arm->FakeBones.Bones[2]->SetLocalPosition({3, 3, 3});
  rig.armL->SetLocalEulerAngles({10, 20, 30});
  rig.torso->DisableBones(renderer);
  EXPECT_NE(rig.torso->Renderer->Bones(), rig.torso->OriginalBones.Bones);

  rig.arm->ResetBones();
  rig.torso->ResetBones();
  EXPECT_EQ(renderer->Bones(), original);
  EXPECT_EQ(renderer->RootBone(), rig.armL);
  EXPECT_TRUE(renderer->Enabled());
  // The rig is authored with ArmL at -30 degrees about Z, which reads back as 330. The reset must
  // bring back that angle in place of the 10, 20, 30 set above.
  ExpectNear(rig.armL->LocalEulerAngles(), {0, 0, 330});
  EXPECT_EQ(rig.torso->Renderer->Bones(), rig.torso->OriginalBones.Bones);
  // The fake set's pose is rewritten the next time it is applied, not on reset.
  ExpectNear(rig.arm->FakeBones.Bones[2]->LocalPosition(), {3, 3, 3});
}

TEST_F(RendererBonePartTest, ACutAfterAResetLetsGoOfItsOwnBonesOnly) {
  const auto original = rig.torso->OriginalBones.Bones;
  // The head's cut puts a fake into slot 3 and the reset takes it out again. Had the swap been
  // remembered, the arm's cut would give an array with both slots 3 and 4 replaced.
  rig.torso->DisableBones(rig.headPart->Renderer);
  rig.torso->ResetBones();
  rig.torso->DisableBones(rig.arm->Renderer);
  auto expected = original;
  expected[4] = rig.torso->FakeBones.Bones[4];  // the arm's bone only, the head's is back
  EXPECT_EQ(rig.torso->Renderer->Bones(), expected);
  EXPECT_EQ(rig.torso->OriginalBones.Bones, original);  // the recorded set is never written
}

TEST_F(RendererBonePartTest, DisableListsNameTheRenderersThatTakeBonesAway) {
  // The torso lets go of Neck when the head comes off and of ArmL when the arm does.
  ASSERT_EQ(rig.torso->DisableList.size(), 2u);
  EXPECT_EQ(rig.torso->DisableList[0].DisabledRenderer, rig.headPart->Renderer);
  // The flags run parallel to the torso's bones: Hips, Spine, Chest, Neck, ArmL, LegL. Slot 3 is
  // therefore Neck and slot 4 is ArmL.
  EXPECT_THAT(rig.torso->DisableList[0].DisabledBones, testing::ElementsAre(false, false, false, true, false, false));
  EXPECT_EQ(rig.torso->DisableList[1].DisabledRenderer, rig.arm->Renderer);
  EXPECT_THAT(rig.torso->DisableList[1].DisabledBones, testing::ElementsAre(false, false, false, false, true, false));
  // Parts that keep every bone when others come off have no list.
  EXPECT_TRUE(rig.headPart->DisableList.empty());
  // The arm uses Chest, ArmL and HandL, none of which goes with the head, which takes Neck and
  // Head.
  EXPECT_TRUE(rig.arm->DisableList.empty());
}

TEST_F(RendererBonePartTest, DisableBonesReactsOnlyToTheNamedRenderer) {
  auto* torso = rig.torso->Renderer;
  const auto before = torso->Bones();
  rig.torso->DisableBones(rig.arm->Renderer);
  EXPECT_EQ(torso->Bones()[4], rig.torso->FakeBones.Bones[4]);
  EXPECT_EQ(torso->Bones()[3], rig.neck);
  const auto afterArm = torso->Bones();
  rig.torso->DisableBones(rig.arm->Renderer);  // a second cut changes nothing
  EXPECT_EQ(torso->Bones(), afterArm);
  // The torso's list names the head's and the arm's renderers but not its own, so this call finds
  // no entry.
  rig.torso->DisableBones(rig.torso->Renderer);
  EXPECT_EQ(torso->Bones(), afterArm);
  // Without this check the comparisons above would also pass if no cut had changed anything.
  EXPECT_NE(before, afterArm);
}

TEST_F(RendererBonePartTest, ReplaceBonesChecksLengthsAndMovesTheRootBone) {
  platform::render::SkinnedMeshRenderer source, target;
  auto& a = world.Create("A").GetTransform();
  auto& b = world.Create("B").GetTransform();
  auto& fa = world.Create("FA").GetTransform();
  auto& fb = world.Create("FB").GetTransform();
  target.SetBones({&a, &b});
  target.SetRootBone(&a);
  BoneDisableList list;
  list.DisabledRenderer = &source;
  // One flag per bone of the target: slot 0 is to be replaced and slot 1 kept. A replacement array
  // of one bone does not match these two flags and must leave the target alone.
  list.DisabledBones = {true, false};

  list.ReplaceBones(&source, {&fa}, &target);  // wrong length
  EXPECT_EQ(target.Bones()[0], &a);
  list.ReplaceBones(&target, {&fa, &fb}, &target);  // not the named renderer
  EXPECT_EQ(target.Bones()[0], &a);
  list.ReplaceBones(&source, {&fa, &fb}, &target);
  EXPECT_THAT(target.Bones(), testing::ElementsAre(&fa, &b));
  // The root bone was A, which has just been replaced by FA, so the root has to move along with
  // it.
  EXPECT_EQ(target.RootBone(), &fa);
}

TEST_F(RendererBonePartTest, RebuildDestroysTheEarlierHolder) {
  std::vector<std::string> lines;
  // The sink writes into a local vector by reference, so the previous one is put back before the
  // vector goes out of scope.
  auto previous = platform::core::Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
  // The head's root bone is also its rig root, so the fake root bone is the holder itself.
  Transform* oldHolder = rig.headPart->FakeBones.RootBone;
  rig.Build();
  platform::core::Log::SetSink(previous);
  EXPECT_TRUE(oldHolder->Object().IsDestroyed());
  EXPECT_NE(rig.headPart->FakeBones.RootBone, oldHolder);
  // One line for each of the three parts. The whole text is compared, so it must match the logged
  // wording letter for letter.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Destory RootBone"), 3);
  // The list is built afresh; adding to the earlier one would give four entries.
  EXPECT_EQ(rig.torso->DisableList.size(), 2u);
}

// With Chest as root bone and ArmL as rig root, the fake root bone is a copy and no longer the
// holder. A rebuild that destroyed only the fake root bone would leave the old holder under ArmL.
TEST_F(RendererBonePartTest, RebuildLeavesOneHolderWhenTheRootBoneIsACopy) {
  rig.arm->Renderer->SetRootBone(rig.chest);  // the fake root bone is then the copy of the chest
  // The first pass replaces the holder from the fixture's build, where the root bone was still
  // ArmL. The second replaces one built with the copied root.
  for (int build = 0; build < 2; ++build) {
    rig.Build();
    world.Step();
    EXPECT_EQ(rig.arm->FakeBones.RootBone->Object().Name(), "Fake_Chest");
    int holders = 0;
    for (const Transform* child : rig.armL->Children())
      if (child->Object().Name() == "Fake_ArmL" && !child->Object().IsDestroyed()) ++holders;
    EXPECT_EQ(holders, 1) << "build " << build;
  }
}

TEST_F(RendererBonePartTest, DetachFromParentKeepsTheWorldPoseAndIsIdempotent) {
  // With Doll and Rig at the origin, ArmL stands at (0.2, 1.6, 0): 1 + 0.3 + 0.3 up to Chest, then
  // 0.2 sideways. Keeping the local position instead would drop it to (0.2, 0, 0).
  const Vec3 at = rig.armL->Position();
  rig.arm->DetachFromParent();
  EXPECT_EQ(rig.armL->Parent(), nullptr);
  ExpectNear(rig.armL->Position(), at);
  rig.arm->DetachFromParent();
  EXPECT_EQ(rig.armL->Parent(), nullptr);
}

}  // namespace
}  // namespace Quendrix::SkinnedMeshBoneCutter
