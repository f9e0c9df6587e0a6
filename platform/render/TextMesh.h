#pragma once
// A text label in the 3D scene: UTF-8 text laid out with a font and drawn as
// a mesh of glyph quads in its object's XY plane, centred on the object,
// facing the camera (-Z), alpha-blended with the font's atlas. The em of the
// text is FontSize() * CharacterSize() world units, so the same font sizes as
// screen labels can be used. The mesh is rebuilt only when the text, font,
// font material or size changes; colour changes rebuild nothing.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/FontLayout.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace platform::render {

class Font;
class FontMaterial;

class TextMesh : public MeshRenderer {
 public:
  TextMesh();

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);
  Font* GetFont() const { return font_; }
  void SetFont(Font* font);
  // The outline and shadow look; nullptr draws plain text.
  FontMaterial* GetFontMaterial() const { return fontMaterial_; }
  void SetFontMaterial(FontMaterial* material);
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  // World units per unit of font size.
  float CharacterSize() const { return characterSize_; }
  void SetCharacterSize(float size);

  const core::Rgba& Color() const { return material_.Color; }
  void SetColor(const core::Rgba& color) { material_.Color = color; }
  float Alpha() const { return material_.Color.a; }
  void SetAlpha(float alpha) { material_.Color.a = alpha; }

  // Width and height of the laid-out text in world units.
  core::Vec2 WorldSize() const { return {layout_.width * characterSize_, layout_.height * characterSize_}; }
  const Mesh& GlyphMesh() const { return mesh_; }

 private:
  void Rebuild();
  // One copy of every glyph's quad, moved by `offset` (em units) and tinted.
  void AddPass(Mesh::Lists& lists, core::Vec2 offset, const core::Rgba& color) const;

  std::string text_;
  Font* font_ = nullptr;
  FontMaterial* fontMaterial_ = nullptr;
  float fontSize_ = 36;
  float characterSize_ = 0.01f;
  int tier_ = 0;
  TextLayout layout_;
  Mesh mesh_;
  Material material_{ShaderKind::Transparent};
};

}  // namespace platform::render
