/*
 * Turns a string into a mesh of glyph quads. The setters store their value and rebuild the mesh at
 * once: the text is laid out around the object's origin, an atlas tier is picked for its size, and
 * the quads are written in passes, shadow first, then outline, then face. The passes share one
 * mesh and one material, so each carries its own colour in its vertices.
 */
#include "platform/render/TextMesh.h"

#include <iterator>

#include "platform/render/Font.h"
#include "platform/render/FontMaterial.h"

namespace platform::render {

namespace {

// The eight directions an outline is drawn in, around the face.
constexpr core::Vec2 kOutlineDirections[8] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                              {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};

}  // namespace

TextMesh::TextMesh() {
  material_.DoubleSided = true;
  material_.UseVertexColors = true;
  SetMesh(&mesh_);
  SetSharedMaterial(&material_);
}

void TextMesh::SetText(std::string_view text) {
  // Setting the same text again costs only this comparison.
  if (text == text_) return;
  text_.assign(text);
  Rebuild();
}

void TextMesh::SetFont(Font* font) {
  font_ = font;
  Rebuild();
}

void TextMesh::SetFontMaterial(FontMaterial* material) {
  fontMaterial_ = material;
  Rebuild();
}

void TextMesh::SetFontSize(float size) {
  fontSize_ = size;
  Rebuild();
}

void TextMesh::SetCharacterSize(float size) {
  characterSize_ = size;
  Rebuild();
}

void TextMesh::Rebuild() {
  mesh_.Edit([this](Mesh::Lists& lists) {
    lists.positions.clear();
    lists.normals.clear();
    lists.uvs.clear();
    lists.colors.clear();
    lists.indices.clear();
    layout_.Clear();
    // The lists were cleared above, so leaving here gives an empty mesh instead of the old text.
    if (!font_ || !font_->IsLoaded() || text_.empty()) return;
    TextLayoutSettings settings;
    settings.Size = fontSize_;
    settings.Horizontal = HorizontalAlign::Center;
    settings.Vertical = VerticalAlign::Middle;
    settings.Wrap = false;
    // A box far larger than any text, centred on the object.
    settings.BoxSize = {1e6f, 1e6f};
    settings.BoxMin = -settings.BoxSize * 0.5f;
    LayOutText(*font_, text_, settings, layout_);
    // World texts are seen at about a hundred pixels per world unit.
    tier_ = font_->TierFor(fontSize_ * characterSize_ * 100);
    material_.MainTexture = font_->Atlas(tier_);
    const float em = layout_.size;
    // Counts the copies of the text: one face, one shadow if it has any alpha, and eight for an
    // outline, so at most 10. The conditions have to match those around the AddPass calls below,
    // or the room reserved no longer fits.
    const size_t passes = fontMaterial_ ? 1 + (fontMaterial_->ShadowColor.a > 0) +
                                              (fontMaterial_->OutlineWidth > 0 ? std::size(kOutlineDirections) : 0)
                                        : 1;
    // As much room as the layout keeps, so that texts of about the same length reuse the storage.
    const size_t quads = layout_.glyphs.capacity() * passes;
    lists.positions.reserve(quads * 4);
    lists.normals.reserve(quads * 4);
    lists.uvs.reserve(quads * 4);
    lists.colors.reserve(quads * 4);
    lists.indices.reserve(quads * 6);
    if (fontMaterial_) {
      // Later quads blend over earlier ones in the same mesh, so the face has to come last.
      if (fontMaterial_->ShadowColor.a > 0)
        AddPass(lists, fontMaterial_->ShadowOffset * em, fontMaterial_->ShadowColor);
      if (fontMaterial_->OutlineWidth > 0)
        for (const core::Vec2& d : kOutlineDirections)
          AddPass(lists, d * fontMaterial_->OutlineWidth * em, fontMaterial_->OutlineColor);
      AddPass(lists, {0, 0}, fontMaterial_->FaceColor);
    } else {
      AddPass(lists, {0, 0}, {1, 1, 1, 1});
    }
  });
}

void TextMesh::AddPass(Mesh::Lists& lists, core::Vec2 offset, const core::Rgba& color) const {
  const float size = layout_.size;
  for (const PlacedGlyph& placed : layout_.glyphs) {
    // Skipped glyphs make the reserved room an upper bound.
    if (!font_->GetGlyph(placed.glyph).visible) continue;
    const GlyphTile& tile = font_->Tile(tier_, placed.glyph);
    // The tile's box is in ems and is scaled by the size before it joins the pen and the offset;
    // characterSize_ then takes the sum to world units. At size 36 an offset of 0.05 em is 1.8, or
    // 0.018 world units at the default 0.01.
    const core::Vec2 lo = (placed.pen + offset + tile.boxMin * size) * characterSize_;
    const core::Vec2 hi = (placed.pen + offset + tile.boxMax * size) * characterSize_;
    // Indices count from the vertices already in the lists, which earlier glyphs and passes have
    // filled.
    const auto first = uint32_t(lists.positions.size());
    lists.positions.insert(lists.positions.end(), {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
    lists.normals.insert(lists.normals.end(), 4, core::Vec3(0, 0, -1));
    // Same corner order as the positions: lower left, upper left, upper right, lower right.
    lists.uvs.insert(lists.uvs.end(), {{tile.uvMin.x, tile.uvMin.y},
                                       {tile.uvMin.x, tile.uvMax.y},
                                       {tile.uvMax.x, tile.uvMax.y},
                                       {tile.uvMax.x, tile.uvMin.y}});
    lists.colors.insert(lists.colors.end(), 4, color);
    lists.indices.insert(lists.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

}  // namespace platform::render
