#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Where cloth ends (a sleeve, a trouser leg, the shirt over the trousers) the
// hem is torn: the edge between the two paints zigzags along the limb instead
// of running round it in a flat ring, and the surface stays closed along it.
TEST(ZombieMeshesTest, ClothEndsInATornHem) {
  using P = ZombiePaint;
  using Z = ZombieBone;
  platform::scene::AssetRegistry assets;
  const ZombieMeshSet set = ZombieMeshes(assets);
  struct Case {
    ZombiePartKind part;
    P cloth, next;
    Z from, to;  // the limb's direction
  };
  for (const Case& c : {Case{ZombiePartKind::ArmL, P::Shirt, P::Skin, Z::UpperArmL, Z::LowerArmL},
                        Case{ZombiePartKind::LegR, P::Pants, P::Skin, Z::LowerLegR, Z::FootR},
                        Case{ZombiePartKind::Torso, P::Shirt, P::Pants, Z::Spine, Z::Hips}}) {
    SCOPED_TRACE(int(c.part));
    const platform::render::Mesh& mesh = *set.parts[int(c.part)];
    const auto paint = [&](size_t v) { return P(int(mesh.Uvs()[v].x * float(kZombiePaintCount))); };
    const platform::core::Vec3 along =
        platform::core::Normalized(ZombieRestPosition(c.to) - ZombieRestPosition(c.from));
    // The hem: the places where a vertex of the cloth and one of the next paint meet.
    std::vector<float> hem;
    const auto& p = mesh.Positions();
    for (size_t a = 0; a < p.size(); ++a)
      for (size_t b = 0; b < p.size() && paint(a) == c.cloth; ++b)
        if (paint(b) == c.next && platform::core::Distance(p[a], p[b]) < 1e-5f)
          hem.push_back(platform::core::Dot(p[a], along));
    ASSERT_GE(hem.size(), 16u);
    const auto [low, high] = std::minmax_element(hem.begin(), hem.end());
    EXPECT_GT(*high - *low, 0.015f);  // teeth of a centimetre or two
    EXPECT_LT(*high - *low, 0.06f);   // a ragged edge, not a second sleeve
  }
}

}  // namespace
}  // namespace content
