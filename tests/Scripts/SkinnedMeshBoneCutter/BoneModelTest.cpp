/*
 * Cuts parts off a small rig through its bone model and checks the bone arrays that the three
 * renderers end up with. The fixture builds the cutting data first, so a test can go straight to a
 * cut by part index, by node index or by renderer. A cut shows in two places: the part taken off
 * draws from its fake bones, and the torso swaps its own slot for that limb.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "tests/Scripts/SkinnedMeshBoneCutter/SmallRig.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::SkinnedMeshBoneCutter {
namespace {

class BoneModelTest : public testing::Test {
 protected:
  BoneModelTest() : rig(world.Scene()) { rig.Build(); }

  // The order is torso, head, arm, and each array is copied, so a result kept from before a cut
  // does not change with the renderer.
  std::vector<platform::render::SkinnedMeshRenderer::BoneArray> Arrays() const {
    return {rig.torso->Renderer->Bones(), rig.headPart->Renderer->Bones(), rig.arm->Renderer->Bones()};
  }

  testing_support::HeadlessWorld world;
  testing_support::SmallRig rig;
};

TEST_F(BoneModelTest, GetBonesFindsPartsAndNodesIncludingInactiveOnes) {
  rig.arm->Object().SetActive(false);
  rig.model->GetBones();
  EXPECT_THAT(rig.model->Parts(), testing::ElementsAre(rig.torso, rig.headPart, rig.arm));
  EXPECT_THAT(rig.model->Nodes(), testing::ElementsAre(rig.node));
}

TEST_F(BoneModelTest, RemoveBonesWithAnUnnamedRendererChangesNothing) {
  const auto before = Arrays();
  // The torso's renderer is in no part's disable list, so there is nothing to swap.
  rig.model->RemoveBones(rig.torso->Renderer);
  rig.model->RemoveBones(nullptr);
  EXPECT_EQ(Arrays(), before);
}

TEST_F(BoneModelTest, PopBoneCutsOnePart) {
  rig.model->PopBone(1);
  EXPECT_EQ(rig.neck->Parent(), nullptr);
  // Addresses are compared: the renderer must refer to the part's own array, not to an equal copy.
  EXPECT_EQ(&rig.headPart->Renderer->Bones(), &rig.headPart->FakeBones.Bones);
  EXPECT_EQ(rig.torso->Renderer->Bones()[3], rig.torso->FakeBones.Bones[3]);
  EXPECT_EQ(rig.torso->Renderer->Bones()[4], rig.armL);  // the arm stays on
  rig.model->PopBone(7);                                 // out of range: nothing
}

TEST_F(BoneModelTest, PopNodeOnAnInitialisedModelGivesTheSameResultTwice) {
  rig.model->Init();
  rig.model->Init();  // a repeated Init subscribes once
  EXPECT_EQ(rig.node->OnDetached.Count(), 1u);
  rig.model->PopNode(0);
  EXPECT_EQ(rig.armL->Parent(), nullptr);
  EXPECT_EQ(&rig.arm->Renderer->Bones(), &rig.arm->FakeBones.Bones);
  const auto after = Arrays();
  EXPECT_EQ(after[0][4], rig.torso->FakeBones.Bones[4]);
  // Calling the handler by hand repeats the cut on bones that are already swapped, which must
  // leave the arrays as they are.
  rig.model->DetachNodeHandler(*rig.node);
  EXPECT_EQ(Arrays(), after);
}

TEST_F(BoneModelTest, DestroyedModelLeavesNoSubscriptionBehind) {
  rig.model->Init();
  world.Scene().Destroy(*rig.model);
  world.Step();
  EXPECT_EQ(rig.node->OnDetached.Count(), 0u);
}

}  // namespace
}  // namespace Quendrix::SkinnedMeshBoneCutter
