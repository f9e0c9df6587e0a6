// Text in the 3D scene: one quad per visible glyph, centred on its object,
// sized by font size times character size; outline and shadow passes add
// their quads behind the face; an empty text or a missing font draws nothing.
#include <gtest/gtest.h>

#include "platform/render/Font.h"
#include "platform/render/FontMaterial.h"
#include "platform/render/TextMesh.h"
#include "tests/support/HeadlessWorld.h"

namespace platform::render {
namespace {

class TextMeshTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font = new Font();
    font->LoadFromFile(Font::DefaultFontPath(true));
  }
  static void TearDownTestSuite() { delete font; }

  static Font* font;
  testing_support::HeadlessWorld world;
};

Font* TextMeshTest::font = nullptr;

TEST_F(TextMeshTest, GlyphQuadsCentredAndSized) {
  ASSERT_TRUE(font->IsLoaded());
  auto& text = world.Create("Text").AddComponent<TextMesh>();
  text.SetFont(font);
  text.SetFontSize(50);
  text.SetCharacterSize(0.01f);
  text.SetText("+20 s");  // four visible glyphs and a blank
  const Mesh& mesh = text.GlyphMesh();
  EXPECT_EQ(mesh.VertexCount(), 16u);
  EXPECT_EQ(mesh.Indices().size(), 24u);
  const Bounds& b = mesh.GetBounds();
  const core::Vec2 size = text.WorldSize();
  EXPECT_NEAR(size.x, font->MeasureWidth("+20 s", 50) * 0.01f, 1e-3f);
  EXPECT_NEAR((b.Min().x + b.Max().x) * 0.5f, 0, size.x * 0.1f);
  EXPECT_NEAR((b.Min().y + b.Max().y) * 0.5f, 0, size.y * 0.3f);
  EXPECT_EQ(text.SharedMaterial()->MainTexture, font->Atlas(font->TierFor(50)));
  EXPECT_TRUE(text.SharedMaterial()->IsTransparent());

  FontMaterial look;
  look.OutlineWidth = 0.05f;
  look.ShadowColor = {0, 0, 0, 0.5f};
  text.SetFontMaterial(&look);
  EXPECT_EQ(mesh.VertexCount(), 16u * 10);  // shadow, eight outline directions, face
  text.SetText("");
  EXPECT_EQ(mesh.VertexCount(), 0u);
  text.SetFont(nullptr);
  text.SetText("x3");
  EXPECT_EQ(mesh.VertexCount(), 0u);
}

TEST_F(TextMeshTest, ColourChangesRebuildNothing) {
  auto& text = world.Create("Text").AddComponent<TextMesh>();
  text.SetFont(font);
  text.SetText("x3");
  const uint32_t version = text.GlyphMesh().Version();
  text.SetColor({1, 0, 0, 1});
  text.SetAlpha(0.5f);
  text.SetText("x3");
  EXPECT_EQ(text.GlyphMesh().Version(), version);
  EXPECT_EQ(text.SharedMaterial()->Color.a, 0.5f);
}

}  // namespace
}  // namespace platform::render
