#include <gtest/gtest.h>

#include "content/ZombieMeshes.h"
#include "platform/render/Mesh.h"
#include "platform/scene/AssetRegistry.h"

namespace content {
namespace {

size_t Triangles(const platform::render::Mesh* mesh) { return mesh ? mesh->Indices().size() / 3 : 0; }

// What one zombie draws, kept within what skinning carries at the busiest
// wave (six zombies at once): its six part meshes, and with every part cut
// all twelve wound caps on top (each a draw of its own, only while shown).
TEST(ZombieMeshesTest, AZombieStaysWithinItsTriangleBudget) {
  platform::scene::AssetRegistry assets;
  const ZombieMeshSet set = ZombieMeshes(assets);
  size_t skinned = 0, caps = 0;
  for (const auto* part : set.parts) skinned += Triangles(part);
  for (const auto* wound : set.wounds) {
    EXPECT_GT(Triangles(wound), 0u);
    caps += Triangles(wound);
  }
  caps += Triangles(set.wounds[int(ZombieWound::LegLStump)]) + Triangles(set.wounds[int(ZombieWound::LegRStump)]);
  RecordProperty("SkinnedTriangles", int(skinned));
  RecordProperty("WoundCapTriangles", int(caps));
  EXPECT_LE(skinned, 6000u);
  EXPECT_LE(caps, 2500u);
}

}  // namespace
}  // namespace content
