/*
 * Computes a position beyond one parent edge, measured from the parent's centre, from the sizes of
 * the parent and the element.
 */
#include "Quendrix/Scripts/UI/RectTransformEdge.h"

#include "platform/ui/UIRect.h"

namespace Quendrix::UI {

platform::core::Vec3 RectTransformEdge::GetParentEdgePos(EDGE edge, const platform::ui::UIRect& transform,
                                                         platform::core::Vec2 anchor) {
  const platform::ui::UIRect* parent = transform.ParentRect();
  const platform::core::Vec2 p = parent ? parent->Size() : platform::core::Vec2{0, 0};
  const platform::core::Vec2 own = transform.Size();
  platform::core::Vec3 pos{anchor.x, anchor.y, 0};
  switch (edge) {
    case EDGE::LEFT:
      // With a parent 800 wide and an element 200 wide, x is -400 - 200 = -600.
      pos.x = -p.x / 2 - own.x;
      break;
    case EDGE::RIGHT:
      pos.x = p.x / 2 + own.x;
      break;
    case EDGE::TOP:
      pos.y = p.y / 2 + own.y;
      break;
    case EDGE::BOTTOM:
      pos.y = -p.y / 2 - own.y;
      break;
  }
  return pos;
}

}  // namespace Quendrix::UI
