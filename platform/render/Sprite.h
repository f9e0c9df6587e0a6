#pragma once
// A picture cut from a texture: a pixel rectangle of the texture (x from the
// left, y from the top of the image), a pivot in the rectangle (0..1, (0, 0)
// the sprite's bottom-left corner) and how many texture pixels make one world
// unit.
#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/DataAsset.h"

namespace platform::render {

class Texture;

class Sprite : public scene::DataAsset {
 public:
  Sprite() = default;
  // The whole texture, pivot in the centre.
  Sprite(const Texture* texture, float pixelsPerUnit = 100);
  Sprite(const Texture* texture, const ScreenRect& rect, core::Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100)
      : SourceTexture(texture), Rect(rect), Pivot(pivot), PixelsPerUnit(pixelsPerUnit) {}

  const Texture* SourceTexture = nullptr;
  ScreenRect Rect{0, 0, 0, 0};
  core::Vec2 Pivot{0.5f, 0.5f};
  float PixelsPerUnit = 100;

  // Size in world units; zero when PixelsPerUnit is not positive.
  core::Vec2 WorldSize() const;
};

}  // namespace platform::render
