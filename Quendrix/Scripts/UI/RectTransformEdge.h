#pragma once
#include "platform/core/Math.h"

namespace platform::ui {
class UIRect;
}

namespace Quendrix::UI {

// Positions just outside an edge of a UI element's parent, where a sliding
// panel waits before it comes in or after it has gone out.
class RectTransformEdge {
 public:
  enum class EDGE : int { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };

  // (anchor.x, anchor.y, 0) with one coordinate moved one full width or height
  // of the element beyond the parent's edge, so the element lies wholly
  // outside the parent on that side. Without a parent the parent is taken as empty.
  static platform::core::Vec3 GetParentEdgePos(EDGE edge, const platform::ui::UIRect& transform,
                                               platform::core::Vec2 anchor);
};

}  // namespace Quendrix::UI
