#pragma once
// How a surface is drawn: a colour, an optional main texture with offset and
// scale, and a shader kind. Materials are shared by reference between
// renderers; a renderer's GetMaterial() makes a private copy when a change
// must touch that renderer alone. Copyable.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/DataAsset.h"

namespace platform::render {

class Texture;

enum class ShaderKind : uint8_t {
  Lit,          // key light, sky/ground ambient and a rim light; opaque
  Unlit,        // colour times texture; opaque
  Transparent,  // colour times texture, alpha-blended, drawn after opaque geometry (sprites)
  Additive,     // colour times texture added onto what is behind (flashes, glows)
};

class Material : public scene::DataAsset {
 public:
  Material() = default;
  explicit Material(ShaderKind shader, core::Rgba color = {}) : Shader(shader), Color(color) {}

  ShaderKind Shader = ShaderKind::Lit;
  core::Rgba Color{1, 1, 1, 1};
  const Texture* MainTexture = nullptr;  // nullptr samples plain white
  core::Vec2 MainTextureOffset{0, 0};
  core::Vec2 MainTextureScale{1, 1};
  // Lit shading per triangle (faceted) instead of interpolated normals.
  bool FlatShading = false;
  // Multiplies the colour by the mesh's vertex colours.
  bool UseVertexColors = true;
  // Colour of the rim light on lit surfaces; alpha scales its strength.
  core::Rgba RimColor{1, 1, 1, 0.35f};
  // Drawn from the back as well as the front.
  bool DoubleSided = false;

  bool IsTransparent() const { return Shader == ShaderKind::Transparent || Shader == ShaderKind::Additive; }
};

}  // namespace platform::render
