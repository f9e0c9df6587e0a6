// The game backdrops: one unlit textured quad each, far behind the play
// field, dark enough behind the play that what flies in front reads, painted
// the same way every run without touching the game's random sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/BackdropFitter.h"
#include "content/Backdrops.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "tests/support/HeadlessWorld.h"

namespace content {
namespace {

using platform::render::Texture;

// Brightness (0..1) of the pixel at world point (x, y) of the backdrop quad.
float Luma(const Texture& t, float x, float y) {
  const int col = std::clamp(int((x / kBackdropWidth + 0.5f) * float(t.Width())), 0, t.Width() - 1);
  const int row = std::clamp(int((0.5f - y / kBackdropHeight) * float(t.Height())), 0, t.Height() - 1);
  const uint32_t p = t.GetPixel(col, row);
  return (0.299f * float(p & 0xff) + 0.587f * float((p >> 8) & 0xff) + 0.114f * float((p >> 16) & 0xff)) / 255;
}

TEST(BackdropsTest, EachIsOneUnlitTexturedQuadFarBehindThePlayField) {
  testing_support::HeadlessWorld world;
  InstallBackdrops(world.engine.Assets());
  for (const char* name : {kGraveyardBackground, kCircusBackground}) {
    const auto* tmpl = world.engine.Assets().Find<platform::scene::ObjectTemplate>(name);
    ASSERT_NE(tmpl, nullptr) << name;
    auto* renderer = world.Scene().Instantiate(*tmpl).GetComponent<platform::render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << name;
    const platform::render::Material& look = *renderer->SharedMaterial();
    EXPECT_EQ(look.Shader, platform::render::ShaderKind::Unlit) << name;
    ASSERT_NE(look.MainTexture, nullptr) << name;
    EXPECT_EQ(look.MainTexture->Width(), kBackdropPixelsWide);
    EXPECT_EQ(look.MainTexture->Height(), kBackdropPixelsHigh);
    // Square pixels: the quad has the picture's own shape, so the picture is never stretched on it.
    EXPECT_FLOAT_EQ(kBackdropWidth / kBackdropHeight, float(kBackdropPixelsWide) / float(kBackdropPixelsHigh));
    // It is kept covering the view of the camera the scenes share.
    const auto* fitter = renderer->Object().GetComponent<Quendrix::CameraTools::BackdropFitter>();
    ASSERT_NE(fitter, nullptr) << name;
    EXPECT_EQ(fitter->_view, world.engine.Assets().Find<Quendrix::Variables::TransformVariable>(kBackdropView));
    EXPECT_NE(fitter->_view, nullptr);
    EXPECT_EQ(fitter->Size, platform::core::Vec2(kBackdropWidth, kBackdropHeight));
    EXPECT_EQ(fitter->Depth, kBackdropDepth);

    const platform::render::Mesh& quad = *renderer->GetMesh();
    ASSERT_EQ(quad.VertexCount(), 4u) << name;
    for (size_t i = 0; i < 4; ++i) {
      const auto p = quad.Positions()[i];
      EXPECT_FLOAT_EQ(std::abs(p.x), kBackdropWidth / 2) << name << i;
      EXPECT_FLOAT_EQ(std::abs(p.y), kBackdropHeight / 2) << name << i;
      EXPECT_FLOAT_EQ(p.z, kBackdropDepth) << name << i;
      // The picture's top row (v = 0) is the quad's top edge, its left column the left edge.
      EXPECT_EQ(quad.Uvs()[i].y, p.y > 0 ? 0 : 1) << name << i;
      EXPECT_EQ(quad.Uvs()[i].x, p.x > 0 ? 1 : 0) << name << i;
    }
  }
}

TEST(BackdropsTest, DarkBehindThePlayWithTheMoonUpInTheSky) {
  platform::scene::AssetRegistry assets;
  InstallBackdrops(assets);
  // What the game camera sees below the bar, in world units of the quad.
  constexpr float kHalfWidth = 7.8f, kBottom = -13.8f, kTop = 10.5f;
  for (const char* name : {kGraveyardBackground, kCircusBackground}) {
    const Texture& t = *assets.Find<Texture>(std::string(name) + "Texture");
    std::vector<float> seen;
    for (float y = kBottom; y <= kTop; y += 0.1f)
      for (float x = -kHalfWidth; x <= kHalfWidth; x += 0.1f) seen.push_back(Luma(t, x, y));
    std::sort(seen.begin(), seen.end());
    float mean = 0;
    for (float l : seen) mean += l / float(seen.size());
    EXPECT_LT(mean, 0.22f) << name;
    EXPECT_LT(seen[seen.size() * 95 / 100], 0.4f) << name;  // only the moon may be brighter
  }
  const Texture& night = *assets.Find<Texture>(std::string(kGraveyardBackground) + "Texture");
  EXPECT_GT(Luma(night, 3.4f, 6.6f), 0.7f);  // the moon
  EXPECT_LT(Luma(night, 0, -13), 0.06f);     // the ground below the graves
}

TEST(BackdropsTest, PaintedTheSameEveryRunWithoutDrawingFromTheGamesGenerator) {
  platform::core::Random::Shared().Seed(7);
  const uint64_t before = platform::core::Random::Shared().StateHash();
  platform::scene::AssetRegistry first, second;
  InstallBackdrops(first);
  InstallBackdrops(first);  // once per registry
  InstallBackdrops(second);
  EXPECT_EQ(platform::core::Random::Shared().StateHash(), before);
  for (const char* name : {kGraveyardBackground, kCircusBackground}) {
    const std::string texture = std::string(name) + "Texture";
    EXPECT_EQ(first.Find<Texture>(texture)->Pixels(), second.Find<Texture>(texture)->Pixels()) << name;
  }
}

}  // namespace
}  // namespace content
