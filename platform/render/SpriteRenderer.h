#pragma once
// Draws a sprite as a quad in its object's XY plane, tinted by a colour and
// alpha-blended; optionally mirrored.
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace platform::render {

class Sprite;

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(RendererKind::Sprite) {}

  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  const core::Rgba& Color() const { return color_; }
  void SetColor(const core::Rgba& color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

 private:
  const Sprite* sprite_ = nullptr;
  core::Rgba color_{1, 1, 1, 1};
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace platform::render
