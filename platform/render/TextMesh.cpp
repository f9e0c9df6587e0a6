#include "platform/render/TextMesh.h"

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
  positions_.clear();
  uvs_.clear();
  colors_.clear();
  indices_.clear();
  layout_.Clear();
  if (font_ && font_->IsLoaded() && !text_.empty()) {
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
    if (fontMaterial_) {
      if (fontMaterial_->ShadowColor.a > 0) AddPass(fontMaterial_->ShadowOffset * em, fontMaterial_->ShadowColor);
      if (fontMaterial_->OutlineWidth > 0)
        for (const core::Vec2& d : kOutlineDirections)
          AddPass(d * fontMaterial_->OutlineWidth * em, fontMaterial_->OutlineColor);
      AddPass({0, 0}, fontMaterial_->FaceColor);
    } else {
      AddPass({0, 0}, {1, 1, 1, 1});
    }
  }
  mesh_.SetPositions(positions_);
  mesh_.SetUvs(uvs_);
  mesh_.SetColors(colors_);
  mesh_.SetNormals(std::vector<core::Vec3>(positions_.size(), core::Vec3(0, 0, -1)));
  mesh_.SetTriangles(indices_);
  mesh_.RecalculateBounds();
}

void TextMesh::AddPass(core::Vec2 offset, const core::Rgba& color) {
  const float size = layout_.size;
  for (const PlacedGlyph& placed : layout_.glyphs) {
    if (!font_->GetGlyph(placed.glyph).visible) continue;
    const GlyphTile& tile = font_->Tile(tier_, placed.glyph);
    const core::Vec2 lo = (placed.pen + offset + tile.boxMin * size) * characterSize_;
    const core::Vec2 hi = (placed.pen + offset + tile.boxMax * size) * characterSize_;
    const auto first = uint32_t(positions_.size());
    positions_.insert(positions_.end(), {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}});
    uvs_.insert(uvs_.end(), {{tile.uvMin.x, tile.uvMin.y},
                             {tile.uvMin.x, tile.uvMax.y},
                             {tile.uvMax.x, tile.uvMax.y},
                             {tile.uvMax.x, tile.uvMin.y}});
    colors_.insert(colors_.end(), 4, color);
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
}

}  // namespace platform::render
