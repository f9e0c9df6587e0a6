#pragma once
// Where UI elements put what they draw: textured, coloured quads in screen
// pixels (origin bottom-left), in drawing order. The UI system forwards them
// to the renderer's overlay; tests record them.
#include "platform/core/Math.h"

namespace platform::render {
class Texture;
}

namespace platform::ui {

struct UIVertex {
  core::Vec2 position{0, 0};
  core::Vec2 uv{0, 0};
  core::Rgba color{};
};

class QuadSink {
 public:
  virtual ~QuadSink() = default;
  // Corners in order bottom-left, top-left, top-right, bottom-right; a null texture is plain white.
  virtual void AddQuad(const render::Texture* texture, const UIVertex v[4]) = 0;
};

}  // namespace platform::ui
