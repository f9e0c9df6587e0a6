/*
 * Sizes a sprite from its texture and converts pixels to world units: 200 pixels at 100 per unit
 * make 2 units.
 */
#include "platform/render/Sprite.h"

#include "platform/render/Texture.h"

namespace platform::render {

Sprite::Sprite(const Texture* texture, float pixelsPerUnit) : SourceTexture(texture), PixelsPerUnit(pixelsPerUnit) {
  if (texture) Rect = {0, 0, float(texture->Width()), float(texture->Height())};
}

core::Vec2 Sprite::WorldSize() const {
  if (PixelsPerUnit <= 0) return {0, 0};
  return {Rect.width / PixelsPerUnit, Rect.height / PixelsPerUnit};
}

}  // namespace platform::render
