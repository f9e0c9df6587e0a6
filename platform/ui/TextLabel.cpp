/*
 * Lays out a label's text and draws it as glyph quads. The setters that affect the layout mark it
 * dirty, GetLayout redoes it on the next request, and Emit draws from it in one or more passes.
 * The font material is read while drawing, so changing the look needs no new layout.
 */
#include "platform/ui/TextLabel.h"

#include "platform/render/Font.h"
#include "platform/render/FontMaterial.h"
#include "platform/scene/Transform.h"
#include "platform/ui/QuadSink.h"
#include "platform/ui/UIRect.h"

namespace platform::ui {

namespace {

core::Rgba Multiply(const core::Rgba& a, const core::Rgba& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The eight directions an outline is drawn in, around the face.
constexpr core::Vec2 kOutlineDirections[8] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                              {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};

}  // namespace

void TextLabel::SetText(std::string_view text) {
  // The same text leaves the cached layout valid, so setting it again costs just a comparison.
  if (text == text_) return;
  // A little more room than asked, so that a text gaining a character or two (a score) keeps its storage.
  if (text.size() > text_.capacity()) text_.reserve(text.size() + 16);
  text_.assign(text);
  dirty_ = true;
}

void TextLabel::SetFont(render::Font* font) {
  font_ = font;
  dirty_ = true;
}

void TextLabel::SetFontSize(float size) {
  fontSize_ = size;
  dirty_ = true;
}

void TextLabel::SetAutoSize(bool on, float minSize, float maxSize) {
  autoSize_ = on;
  minSize_ = minSize;
  maxSize_ = maxSize;
  dirty_ = true;
}

void TextLabel::SetLineSpacing(float spacing) {
  lineSpacing_ = spacing;
  dirty_ = true;
}

void TextLabel::SetWrap(bool wrap) {
  wrap_ = wrap;
  dirty_ = true;
}

void TextLabel::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
  dirty_ = true;
}

// The rectangle is compared as well as dirty_, because a parent can resize it without calling a
// setter here. It is relative to the pivot, so moving the label alone keeps the layout.
const TextLayout& TextLabel::GetLayout() {
  const UIRect* rect = GetUIRect();
  const ui::Rect box = rect ? rect->GetRect() : ui::Rect{};
  if (!dirty_ && box.x == laidOutRect_.x && box.y == laidOutRect_.y && box.width == laidOutRect_.width &&
      box.height == laidOutRect_.height)
    return layout_;
  dirty_ = false;
  laidOutRect_ = box;
  // Without a font there are no glyphs, but DrawnFontSize still gets the requested size.
  if (!font_) {
    layout_.Clear();
    layout_.size = fontSize_;
    return layout_;
  }
  render::TextLayoutSettings settings;
  settings.Size = fontSize_;
  settings.LineSpacing = lineSpacing_;
  settings.Horizontal = horizontal_;
  settings.Vertical = vertical_;
  settings.Wrap = wrap_;
  settings.BoxMin = box.Min();
  settings.BoxSize = box.Size();
  if (autoSize_)
    render::LayOutTextBestFit(*font_, text_, settings, minSize_, maxSize_, layout_);
  else
    render::LayOutText(*font_, text_, settings, layout_);
  return layout_;
}

void TextLabel::Emit(QuadSink& sink) {
  if (!font_ || !font_->IsLoaded() || text_.empty() || !GetUIRect()) return;
  const TextLayout& layout = GetLayout();
  const core::Mat4& toWorld = GetTransform().LocalToWorld();
  // The tier is chosen for the size on screen: size 36 under a scale of 2 asks for 72.
  const float pixelsPerUnit = core::Length(core::Vec3(toWorld[0]));
  const int tier = font_->TierFor(layout.size * pixelsPerUnit);
  const core::Rgba color = DrawColor();
  if (material_) {
    const float em = layout.size;
    // Later quads cover earlier ones, so the shadow goes first, then the outline, then the face.
    // Shadow and outline keep their own colour but fade with the label: alpha 0.5 times 0.5 gives
    // 0.25.
    if (material_->ShadowColor.a > 0)
      EmitPass(sink, toWorld, tier, material_->ShadowOffset * em, Multiply(material_->ShadowColor, {1, 1, 1, color.a}));
    if (material_->OutlineWidth > 0) {
      const core::Rgba outline = Multiply(material_->OutlineColor, {1, 1, 1, color.a});
      // The outline is eight copies of the text, moved by about the same distance; a width of 0.05
      // at size 40 moves them 2 units.
      for (const core::Vec2& d : kOutlineDirections)
        EmitPass(sink, toWorld, tier, d * material_->OutlineWidth * em, outline);
    }
    EmitPass(sink, toWorld, tier, {0, 0}, Multiply(color, material_->FaceColor));
  } else {
    EmitPass(sink, toWorld, tier, {0, 0}, color);
  }
}

// Draws the laid-out text once, moved by offset in label units. It reads layout_ directly, so
// GetLayout must have run before.
void TextLabel::EmitPass(QuadSink& sink, const core::Mat4& toWorld, int tier, core::Vec2 offset,
                         const core::Rgba& color) {
  if (color.a <= 0) return;
  const float size = layout_.size;
  const render::Texture* atlas = font_->Atlas(tier);
  UIVertex v[4];
  for (const render::PlacedGlyph& placed : layout_.glyphs) {
    if (!font_->GetGlyph(placed.glyph).visible) continue;
    const render::GlyphTile& tile = font_->Tile(tier, placed.glyph);
    // Tile boxes are in fractions of the em size: at size 40 a box edge of 0.5 lies 20 units from
    // the pen.
    const core::Vec2 lo = placed.pen + offset + tile.boxMin * size;
    const core::Vec2 hi = placed.pen + offset + tile.boxMax * size;
    const core::Vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    const core::Vec2 uvs[4] = {{tile.uvMin.x, tile.uvMin.y},
                               {tile.uvMin.x, tile.uvMax.y},
                               {tile.uvMax.x, tile.uvMax.y},
                               {tile.uvMax.x, tile.uvMin.y}};
    for (int i = 0; i < 4; ++i) {
      const core::Vec4 world = toWorld * core::Vec4(corners[i], 0, 1);
      v[i] = {{world.x, world.y}, uvs[i], color};
    }
    sink.AddQuad(atlas, v);
  }
}

}  // namespace platform::ui
