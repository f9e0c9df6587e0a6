#pragma once
// A text label on a canvas: UTF-8 text in a font, at an em size, coloured,
// aligned and wrapped inside its rectangle, optionally shrunk or grown to fit
// (auto-size), with the outline and shadow of its font material. The layout
// is cached and redone only when the text, font, size or rectangle changes,
// so drawing a label allocates nothing once its text is set. Labels are no
// raycast targets unless asked: HUD texts must not swallow taps on the field.
#include <string>
#include <string_view>

#include "platform/render/FontLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace platform::render {
class Font;
class FontMaterial;
}  // namespace platform::render

namespace platform::ui {

using render::HorizontalAlign;
using render::TextLayout;
using render::VerticalAlign;

class TextLabel : public Graphic {
 public:
  // Room for a line of text from the start, so that labels set during play keep their storage.
  TextLabel() : Graphic(false) { text_.reserve(48); }

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);

  render::Font* GetFont() const { return font_; }
  void SetFont(render::Font* font);
  // The outline and shadow look; nullptr draws plain text.
  render::FontMaterial* GetFontMaterial() const { return material_; }
  void SetFontMaterial(render::FontMaterial* material) { material_ = material; }

  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  // With auto-size the text takes the largest size in [min, max] that fits its rectangle.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on, float minSize = 10, float maxSize = 72);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  HorizontalAlign HorizontalAlignment() const { return horizontal_; }
  VerticalAlign VerticalAlignment() const { return vertical_; }
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical);

  // The size the text is drawn at (FontSize(), or the auto-size result).
  float DrawnFontSize() { return GetLayout().size; }
  // The current layout, redone first if anything changed.
  const TextLayout& GetLayout();

  void Emit(QuadSink& sink) override;

 private:
  void EmitPass(QuadSink& sink, const core::Mat4& toWorld, int tier, core::Vec2 offset, const core::Rgba& color);

  std::string text_;
  render::Font* font_ = nullptr;
  render::FontMaterial* material_ = nullptr;
  float fontSize_ = 36;
  bool autoSize_ = false;
  float minSize_ = 10, maxSize_ = 72;
  float lineSpacing_ = 1;
  bool wrap_ = true;
  HorizontalAlign horizontal_ = HorizontalAlign::Left;
  VerticalAlign vertical_ = VerticalAlign::Top;

  TextLayout layout_;
  bool dirty_ = true;
  Rect laidOutRect_{};
};

}  // namespace platform::ui
