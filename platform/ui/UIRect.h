#pragma once
// The rectangle every UI element has, placed in its parent's rectangle by
// anchors, like the screen-space layout of a phone UI:
// - the anchors (AnchorMin, AnchorMax, fractions of the parent rectangle)
//   give a reference point and, when they differ, a stretch of the parent;
// - SizeDelta adds to that stretch (with equal anchors it is the size);
// - the pivot (fractions of the own rectangle) is the point the object's
//   transform sits on; its local position is relative to the parent's pivot.
// Units are canvas units; under a canvas the world is the screen in pixels.
// When the parent's size changes (a new window size), the canvas's layout
// pass moves the element so that its anchored position stays the same.
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {

using core::Vec2;
using core::Vec3;

// A rectangle: lower-left corner and size, y up.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Size() const { return {width, height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class UIRect : public scene::SceneComponent {
 public:
  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 SizeDelta{100, 100};
  // While set, the element and everything under it are neither drawn nor hit
  // by pointers, yet stay active: their components keep receiving their frame
  // callbacks. For a screen that must be built and started before it may show.
  bool Hidden = false;

  // The rectangle of the parent object, or nullptr at the top of a UI tree.
  UIRect* ParentRect() const;

  // Own rectangle in local units, relative to the pivot.
  Rect GetRect() const;
  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  // Sets the size by adjusting SizeDelta against the current anchors.
  void SetSize(Vec2 size);
  void SetSizeWithCurrentAnchors(bool horizontal, float size);

  // The transform's local position (the pivot relative to the parent's pivot).
  Vec3 LocalPosition() const;
  void SetLocalPosition(const Vec3& p);
  // The pivot relative to the anchor reference point.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // Whether the UI draws this element: its object is active in the hierarchy
  // and neither it nor any element above it is hidden.
  bool IsShown() const;

  // Stretches the element over its whole parent.
  void StretchToParent();

  // Corners in world space (screen pixels under a canvas), in the order
  // bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;
  void GetLocalCorners(Vec3 corners[4]) const;
  // Whether a screen point lies inside the rectangle (edges included).
  bool Contains(Vec2 screenPoint) const;

  // Keeps the anchored position when the parent's size changed since the last call.
  void FollowParent();

 private:
  // The anchor reference point in the parent's local space.
  Vec2 AnchorReference() const;

  Vec2 lastReference_{0, 0};
  bool laidOut_ = false;
};

}  // namespace platform::ui
