/*
 * Appends textured quads to a list that keeps call order; the clipped form adds a plain quad
 * first, then marks that last entry.
 */
#include "platform/render/Overlay.h"

namespace platform::render {

void Overlay::AddQuad(const Texture* texture, const OverlayVertex v[4]) {
  OverlayQuad& q = quads_.emplace_back();
  q.texture = texture;
  for (int i = 0; i < 4; ++i) q.v[size_t(i)] = v[i];
}

void Overlay::AddQuad(const Texture* texture, const OverlayVertex v[4], const ScreenRect& clip) {
  AddQuad(texture, v);
  quads_.back().clipped = true;
  quads_.back().clip = clip;
}

}  // namespace platform::render
