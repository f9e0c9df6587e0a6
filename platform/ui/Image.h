#pragma once
// A picture on a canvas: a texture region stretched over the element's
// rectangle (or fitted into it keeping its aspect), tinted by the colour.
// A filled image draws only a part of itself, FillAmount in 0..1: a bar
// growing from one side (horizontal, vertical) or a clock hand sweep
// (radial), as progress bars and power-up timers show.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace platform::render {
class Sprite;
class Texture;
}  // namespace platform::render

namespace platform::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top.
// Radial360: Bottom, Right, Top, Left (the sweep starts at that edge's middle).
enum class FillOrigin { Bottom = 0, Left = 0, Right = 1, Top = 2, RadialLeft = 3 };

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  // The picture, a sprite; the override sprite, when set, is shown instead.
  const render::Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const render::Sprite* sprite) { sprite_ = sprite; }
  const render::Sprite* OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(const render::Sprite* sprite) { overrideSprite_ = sprite; }
  const render::Sprite* ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  // Without a sprite: a texture (nullptr = plain white), the region of it in
  // uv (x, y = u and v of the region's top-left corner; v = 0 is the
  // texture's first row, the top of the picture) and that region's size in
  // pixels (for PreserveAspect).
  void SetTexture(const render::Texture* texture, Rect uvRect = {0, 0, 1, 1}, Vec2 pixelSize = {0, 0});

  // What is drawn: the active sprite's texture and region, or the texture set above.
  const render::Texture* DrawnTexture() const;
  Rect DrawnUVRect() const;
  Vec2 PictureSize() const;

  ImageType Type = ImageType::Simple;
  FillMethod Method = FillMethod::Horizontal;
  FillOrigin Origin = FillOrigin::Left;
  bool FillClockwise = true;
  // Fit the picture into the rectangle keeping its pixel aspect.
  bool PreserveAspect = false;

  float FillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);

  void Emit(QuadSink& sink) override;

  // The part of the rectangle drawn, in local units, after aspect fitting.
  Rect DrawnRect() const;

 private:
  void EmitRadial(QuadSink& sink, const Rect& r, const Rect& uv, const core::Mat4& toWorld,
                  const core::Rgba& color) const;

  const render::Sprite* sprite_ = nullptr;
  const render::Sprite* overrideSprite_ = nullptr;
  const render::Texture* texture_ = nullptr;
  Rect uvRect_{0, 0, 1, 1};
  Vec2 pixelSize_{0, 0};
  float fillAmount_ = 1;
};

}  // namespace platform::ui
