#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Scripts/SkinnedMeshBoneCutter/BoneTree.h"
#include "tests/Scripts/SkinnedMeshBoneCutter/SmallRig.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::SkinnedMeshBoneCutter {
namespace {

using platform::scene::Transform;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class BoneTreeTest : public testing::Test {
 protected:
  BoneTreeTest()
      : rig(world.Scene()), tree(platform::physics::LayerBit(testing_support::SmallRig::kRigLayer), rig.rig) {
    tree.Init();
  }
  std::vector<Transform*> Unreachable(Transform* from, std::vector<Transform*> cut) {
    tree.SetUnreachableNodes(cut);
    std::vector<Transform*> out;
    tree.GetUnReachableBones(from, out);
    return out;
  }

  testing_support::HeadlessWorld world;
  testing_support::SmallRig rig;
  BoneTree tree;
};

TEST_F(BoneTreeTest, NodesFollowHierarchyOrderAndSkipTransformsOffTheRigLayer) {
  auto& r = rig;
  EXPECT_THAT(tree.Bones(), ElementsAre(r.hips, r.spine, r.chest, r.neck, r.head, r.armL, r.handL, r.legL));
  const BoneNode* hips = tree.Nodes()[0];
  EXPECT_EQ(hips->Parent, nullptr);  // the rig root is not a bone
  ASSERT_EQ(hips->Children.size(), 2u);
  EXPECT_EQ(hips->Children[0]->Bone, r.spine);
  EXPECT_EQ(hips->Children[1]->Bone, r.legL);
  EXPECT_EQ(tree.Nodes()[2]->Parent->Bone, r.spine);
}

TEST_F(BoneTreeTest, UnreachableBonesAroundCuts) {
  auto& r = rig;
  // No cut: only the start itself.
  EXPECT_THAT(Unreachable(r.hips, {}), ElementsAre(r.hips));
  // A cut on the way to a leaf takes the cut bone and all beyond it.
  EXPECT_THAT(Unreachable(r.hips, {r.chest}), UnorderedElementsAre(r.hips, r.chest, r.neck, r.head, r.armL, r.handL));
  // Searching upwards through parents works the same way.
  EXPECT_THAT(Unreachable(r.head, {r.spine}), UnorderedElementsAre(r.head, r.spine, r.hips, r.legL));
  // A cut start reaches nothing.
  EXPECT_EQ(Unreachable(r.neck, {r.neck}).size(), tree.Bones().size());
  // Marks are replaced, not added: the earlier cut is gone.
  EXPECT_THAT(Unreachable(r.hips, {r.legL}), UnorderedElementsAre(r.hips, r.legL));
}

TEST_F(BoneTreeTest, TransformOffTheLayerBreaksTheLink) {
  rig.handL->Object().SetLayer(0);
  auto& finger = world.Create("Finger", rig.handL);
  finger.SetLayer(testing_support::SmallRig::kRigLayer);
  tree.Init();
  EXPECT_THAT(Unreachable(rig.hips, {}), UnorderedElementsAre(rig.hips, &finger.GetTransform()));
}

TEST_F(BoneTreeTest, ShortestPathsRunFromTheBoneAfterTheStart) {
  auto& r = rig;
  std::vector<Transform*> path;
  tree.GetPath(r.neck, r.head, path);
  EXPECT_THAT(path, ElementsAre(r.head));
  tree.GetPath(r.handL, r.legL, path);
  EXPECT_THAT(path, ElementsAre(r.armL, r.chest, r.spine, r.hips, r.legL));
  tree.GetPath(r.hips, r.hips, path);
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(tree.Paths().size(), 3u);
  EXPECT_THAT(tree.Paths()[0], ElementsAre(r.head));
}

}  // namespace
}  // namespace Quendrix::SkinnedMeshBoneCutter
