#pragma once
// The look of text drawn with a font: a face tint, an outline around the
// glyphs and a drop shadow. Shared by labels as an authored asset; each
// language's texts may pick their own.
#include "platform/core/Math.h"
#include "platform/scene/DataAsset.h"

namespace platform::render {

class FontMaterial : public scene::DataAsset {
 public:
  core::Rgba FaceColor{1, 1, 1, 1};  // multiplies the label's colour
  core::Rgba OutlineColor{0, 0, 0, 1};
  float OutlineWidth = 0;                  // in em fractions; 0 draws no outline
  core::Rgba ShadowColor{0, 0, 0, 0};      // alpha 0 draws no shadow
  core::Vec2 ShadowOffset{0.04f, -0.04f};  // in em fractions, y up
};

}  // namespace platform::render
