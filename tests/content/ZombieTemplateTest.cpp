/*
 * Checks the zombie template, its meshes and its looks, each in a test with an engine of its own.
 * The first test instantiates a whole zombie in a stepped world and inspects its bodies, joints,
 * slice triggers and cutting data. The other two build no zombie: one repeats the skinning sum by
 * hand over the mesh set, the other reads single texels from the look textures.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"
#include "Scripts/DismemberDoll/DollRigidBodies.h"
#include "Scripts/DismemberDoll/PopPart.h"
#include "Scripts/MaterialTools/MaterialSet.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "content/ZombieLooks.h"
#include "content/ZombieMeshes.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "tests/content/ZombieWorld.h"

namespace content {
namespace {

using platform::core::Vec3;

TEST(ZombieTemplateTest, IsARagdollOfSixSliceablePartsWithCuttingData) {
  testing_support::ZombieWorld z;
  auto* doll = z.doll;
  ASSERT_NE(doll, nullptr);
  EXPECT_EQ(doll->PartCount(), 6);
  EXPECT_EQ(doll->_head->Object().Name(), "Head");
  EXPECT_EQ(doll->_rigidBodies->_bodies.size(), 11u + 12u);  // ragdoll bodies and gore pieces
  // Eleven bodies joined as a tree need ten joints, one for each body but the root. The gore
  // pieces therefore add none.
  EXPECT_EQ(z.CountJoints(), 10u);
  for (auto* part : doll->_parts) {
    ASSERT_NE(part->_sliceTrigger->SliceCollider, nullptr);
    EXPECT_TRUE(part->_sliceTrigger->SliceCollider->IsTrigger());
    EXPECT_EQ(part->_sliceTrigger->Object().Layer(), z.layers.slice);
    EXPECT_EQ(part->_offScreenTrigger->Object().Layer(), z.layers.trigger);
    EXPECT_NE(part->_popPart->_jointCache, std::nullopt);
  }
  // The torso lets go of each limb's root bone when that limb comes off.
  const auto& parts = doll->_boneModel->Parts();
  // Stops the test here if the count is off, since the torso is then taken by its fixed place in
  // the list.
  ASSERT_EQ(parts.size(), 6u);
  const auto* torso = parts[1];
  EXPECT_EQ(torso->Object().Name(), "TorsoMesh");
  EXPECT_EQ(torso->DisableList.size(), 4u);
}

TEST(ZombieTemplateTest, MeshesAreSkinnedSmoothlyToTheRigAtRest) {
  platform::scene::Engine engine;
  const ZombieMeshSet set = ZombieMeshes(engine.Assets());
  for (int i = 0; i < kZombiePartCount; ++i) {
    const auto& mesh = *set.parts[i];
    ASSERT_EQ(mesh.BindPoses().size(), set.bones[i].size());
    ASSERT_EQ(mesh.BoneWeights().size(), mesh.VertexCount());
    int blended = 0;
    for (size_t v = 0; v < mesh.VertexCount(); ++v) {
      const auto& w = mesh.BoneWeights()[v];
      float sum = 0;
      int used = 0;
      Vec3 skinned(0);
      for (int k = 0; k < 4; ++k) {
        sum += w.weight[k];
        // An unused slot adds nothing to the sum, so its bone index is not held to the range
        // check.
        if (w.weight[k] == 0) continue;
        ++used;
        ASSERT_LT(w.index[k], set.bones[i].size());
        // At rest every bone sits where its bind pose says, so skinning changes nothing.
        const auto rest = glm::translate(platform::core::Mat4(1.0f), ZombieRestPosition(set.bones[i][w.index[k]]));
        // The bind pose takes the vertex into the bone's space and the rest matrix brings it back.
        // With weights of 0.7 and 0.3 the two shares add up to the original position; a sum below
        // 1 would pull the vertex towards the origin.
        skinned += w.weight[k] * Vec3(rest * mesh.BindPoses()[w.index[k]] * glm::vec4(mesh.Positions()[v], 1));
      }
      EXPECT_NEAR(sum, 1, 1e-4f);
      EXPECT_LT(platform::core::Distance(skinned, mesh.Positions()[v]), 1e-4f);
      // Adds one for a vertex that follows two or more bones, so a part bound rigidly throughout
      // would leave the count at 0.
      blended += used > 1;
    }
    EXPECT_GT(blended, 12) << "part " << i << " has no smooth joint";
  }
  // Made once per registry.
  EXPECT_EQ(ZombieMeshes(engine.Assets()).parts[0], set.parts[0]);
}

TEST(ZombieTemplateTest, LooksPaintTheSameRegionsDifferently) {
  platform::scene::Engine engine;
  const ZombieLookSet looks = ZombieLooks(engine.Assets());
  const auto* classic = looks.classic->MainTexture;
  const auto* clown = looks.clown->MainTexture;
  // The texture has one column per paint, which is why a paint's enum value serves as the x
  // coordinate below.
  ASSERT_EQ(classic->Width(), kZombiePaintCount);
  EXPECT_NE(classic->GetPixel(int(ZombiePaint::Shirt), 0), clown->GetPixel(int(ZombiePaint::Shirt), 0));
  const uint32_t nose = clown->GetPixel(int(ZombiePaint::Nose), 0);  // 0xAABBGGRR
  // Red is the lowest byte and green the next: 0xFF2010E0 would pass with red 224 and green 16.
  EXPECT_GT(nose & 0xFF, 0xC0u);
  EXPECT_LT((nose >> 8) & 0xFF, 0x40u);
  ASSERT_EQ(looks.classicSkins->Size(), 3);
  EXPECT_EQ(looks.classicSkins->_materials[0], looks.classic);
  ASSERT_EQ(looks.clownSkins->Size(), 2);
  EXPECT_EQ(looks.clownSkins->_materials[0], looks.clown);
}

}  // namespace
}  // namespace content
