#pragma once
// Screen-space 2D quads (the UI), drawn after every camera's 3D pass in the
// order they were added, then cleared at the end of the frame. Positions are
// pixels with the origin at the bottom-left of the window. Corners go
// bottom-left, top-left, top-right, bottom-right. A quad may carry a clip
// rectangle in pixels: only its part inside the rectangle shows.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"

namespace platform::render {

class Texture;

struct OverlayVertex {
  core::Vec2 position{0, 0};
  core::Vec2 uv{0, 0};
  core::Rgba color{};
};

struct OverlayQuad {
  const Texture* texture = nullptr;  // nullptr is plain white
  std::array<OverlayVertex, 4> v{};
  bool clipped = false;
  ScreenRect clip{};
};

class Overlay {
 public:
  Overlay() { quads_.reserve(2048); }  // a screenful of text, glyph by glyph

  void AddQuad(const Texture* texture, const OverlayVertex v[4]);
  void AddQuad(const Texture* texture, const OverlayVertex v[4], const ScreenRect& clip);
  const std::vector<OverlayQuad>& Quads() const { return quads_; }
  void Clear() { quads_.clear(); }

 private:
  std::vector<OverlayQuad> quads_;
};

}  // namespace platform::render
