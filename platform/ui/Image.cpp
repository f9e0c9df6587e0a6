/*
 * Turns an image's settings into textured quads. Emit takes the drawn rectangle, the texture
 * region and the world matrix, then sends one quad for a simple or bar-filled image, or up to four
 * for a radial one. All shapes are described in a unit square that maps to both position and
 * texture, so a partial fill crops the picture instead of squeezing it. An active sprite takes
 * precedence over the texture set directly.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/QuadSink.h"

namespace platform::ui {

namespace {

// Writes a quad whose corners are given in the unit square of the drawn rect
// (0..1 each way, y up); the uv region's y is its top edge, v grows downwards.
void EmitUnitQuad(QuadSink& sink, const render::Texture* texture, const Rect& r, const Rect& uv,
                  const core::Mat4& toWorld, const core::Rgba& color, const Vec2 unit[4]) {
  UIVertex v[4];
  for (int i = 0; i < 4; ++i) {
    const core::Vec4 world = toWorld * core::Vec4(r.x + unit[i].x * r.width, r.y + unit[i].y * r.height, 0, 1);
    // Flips the vertical axis: unit y of 1, the top of the rectangle, takes the region's first row
    // at uv.y.
    v[i] = {{world.x, world.y}, {uv.x + unit[i].x * uv.width, uv.y + (1 - unit[i].y) * uv.height}, color};
  }
  sink.AddQuad(texture, v);
}

// Rotates a direction by `degrees`, counter-clockwise for positive angles (y up).
Vec2 Turn(Vec2 d, float degrees) {
  const float a = degrees * core::kDegToRad, c = std::cos(a), s = std::sin(a);
  return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// The point where a ray from the centre of the square [-1, 1]^2 leaves it, in unit coordinates 0..1.
Vec2 SquareEdge(Vec2 d) {
  // Scaling by the larger component puts the point on an edge: straight down, (0, -1), becomes
  // (0.5, 0). The direction must not be zero.
  const float m = std::max(std::abs(d.x), std::abs(d.y));
  return d / m * 0.5f + Vec2(0.5f);
}

}  // namespace

void Image::SetTexture(const render::Texture* texture, Rect uvRect, Vec2 pixelSize) {
  texture_ = texture;
  uvRect_ = uvRect;
  pixelSize_ = pixelSize;
}

const render::Texture* Image::DrawnTexture() const {
  const render::Sprite* sprite = ActiveSprite();
  // A sprite without a source texture does not fall back to the texture set directly.
  return sprite ? sprite->SourceTexture : texture_;
}

Rect Image::DrawnUVRect() const {
  const render::Sprite* sprite = ActiveSprite();
  if (!sprite) return uvRect_;
  const render::Texture* t = sprite->SourceTexture;
  if (!t || t->Width() <= 0 || t->Height() <= 0 || sprite->Rect.width <= 0 || sprite->Rect.height <= 0)
    return {0, 0, 1, 1};
  const float w = float(t->Width()), h = float(t->Height());
  // Pixels to fractions: a 64 x 32 region at (64, 0) of a 128 x 64 texture becomes (0.5, 0, 0.5,
  // 0.5).
  return {sprite->Rect.x / w, sprite->Rect.y / h, sprite->Rect.width / w, sprite->Rect.height / h};
}

Vec2 Image::PictureSize() const {
  const render::Sprite* sprite = ActiveSprite();
  if (!sprite) return pixelSize_;
  if (sprite->Rect.width > 0 && sprite->Rect.height > 0) return {sprite->Rect.width, sprite->Rect.height};
  const render::Texture* t = sprite->SourceTexture;
  return t ? Vec2(float(t->Width()), float(t->Height())) : Vec2(0, 0);
}

// NaN is turned into 0 before clamping, so it draws an empty fill.
void Image::SetFillAmount(float amount) { fillAmount_ = core::Clamp01(std::isnan(amount) ? 0.0f : amount); }

Rect Image::DrawnRect() const {
  const UIRect* rect = GetUIRect();
  if (!rect) return {};
  Rect r = rect->GetRect();
  const Vec2 picture = PictureSize();
  // A picture of unknown size, such as a texture set without a pixel size, is simply stretched.
  if (PreserveAspect && picture.x > 0 && picture.y > 0 && r.width > 0 && r.height > 0) {
    const float aspect = picture.x / picture.y;
    if (r.width / r.height > aspect) {
      // Too wide, so the width shrinks and the rest is split evenly: a 2:1 picture in 300 x 100 is
      // drawn 200 wide, moved in by 50.
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  return r;
}

void Image::Emit(QuadSink& sink) {
  if (!GetUIRect()) return;
  const core::Rgba color = DrawColor();
  if (color.a <= 0) return;
  const Rect r = DrawnRect();
  const Rect uv = DrawnUVRect();
  const core::Mat4& toWorld = GetTransform().LocalToWorld();
  if (Type == ImageType::Filled && Method == FillMethod::Radial360) {
    EmitRadial(sink, r, uv, toWorld, color);
    return;
  }
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  if (Type == ImageType::Filled) {
    if (fillAmount_ <= 0) return;
    const bool fromFar = Origin == FillOrigin::Right || Origin == FillOrigin::Top;
    // References pick the axis, so the same code below moves either a near or a far edge. A fill
    // of 0.25 from the right sets x0 to 0.75 and leaves x1 at 1.
    float& lo = Method == FillMethod::Horizontal ? x0 : y0;
    float& hi = Method == FillMethod::Horizontal ? x1 : y1;
    if (fromFar)
      lo = 1 - fillAmount_;
    else
      hi = fillAmount_;
  }
  const Vec2 unit[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  EmitUnitQuad(sink, DrawnTexture(), r, uv, toWorld, color, unit);
}

void Image::EmitRadial(QuadSink& sink, const Rect& r, const Rect& uv, const core::Mat4& toWorld,
                       const core::Rgba& color) const {
  static constexpr Vec2 kStart[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // bottom, right, top, left
  // The mask keeps the index within the table for any stored origin value.
  const Vec2 start = kStart[int(Origin) & 3];
  // Turn counts counter-clockwise as positive, so a clockwise sweep needs negative angles.
  const float sign = FillClockwise ? -1.0f : 1.0f;
  float sweep = fillAmount_ * 360.0f;
  const Vec2 centre(0.5f);
  // One quad per quarter turn: centre, the quarter's start, its corner when reached, and the sweep's end.
  for (int q = 0; q < 4 && sweep > 0; ++q, sweep -= 90) {
    const float part = std::min(sweep, 90.0f);
    const float from = float(q) * 90.0f;
    const Vec2 a = SquareEdge(Turn(start, sign * from));
    const Vec2 b = SquareEdge(Turn(start, sign * (from + part)));
    // Up to 45 degrees the square's corner is not passed, so the third point repeats the end and
    // the quad collapses to a triangle. A fill of 0.375 sweeps 135 degrees: one full quarter, then
    // a triangle that ends exactly on a corner.
    const Vec2 corner = part > 45 ? SquareEdge(Turn(start, sign * (from + 45))) : b;
    const Vec2 unit[4] = {centre, a, corner, b};
    EmitUnitQuad(sink, DrawnTexture(), r, uv, toWorld, color, unit);
  }
}

}  // namespace platform::ui
