/*
 * Computes an element's size and place from its parent's rectangle. Sizes are not cached: Size
 * climbs the chain of parent rectangles at each call, and GetRect, the corners and Contains build
 * on it. The place lives in the transform, so FollowParent has to run after a parent changes, to
 * move it by as much as the anchor reference moved.
 */
#include "platform/ui/UIRect.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform::ui {

// Looks at the direct parent alone; an object without a UIRect in between ends the chain.
UIRect* UIRect::ParentRect() const {
  const scene::Transform* parent = GetTransform().Parent();
  return parent ? parent->Object().GetComponent<UIRect>() : nullptr;
}

Vec2 UIRect::Size() const {
  const UIRect* parent = ParentRect();
  const Vec2 parentSize = parent ? parent->Size() : Vec2(0, 0);
  // A parent 540 wide, anchors 0 and 1 and a SizeDelta of -40 give a width of 500.
  return parentSize * (AnchorMax - AnchorMin) + SizeDelta;
}

Rect UIRect::GetRect() const {
  const Vec2 size = Size();
  return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

void UIRect::SetSize(Vec2 size) { SizeDelta += size - Size(); }

void UIRect::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  Vec2 s = Size();
  (horizontal ? s.x : s.y) = size;
  SetSize(s);
}

Vec3 UIRect::LocalPosition() const { return GetTransform().LocalPosition(); }
void UIRect::SetLocalPosition(const Vec3& p) { GetTransform().SetLocalPosition(p); }

Vec2 UIRect::AnchorReference() const {
  const UIRect* parent = ParentRect();
  if (!parent) return {0, 0};
  const Rect r = parent->GetRect();
  // The own pivot picks the point between the anchors: with a parent from -200 to 200, anchors 0
  // and 1 and pivot 0.25, the reference is -100.
  const Vec2 anchor = AnchorMin + (AnchorMax - AnchorMin) * Pivot;
  return r.Min() + r.Size() * anchor;
}

Vec2 UIRect::AnchoredPosition() const { return Vec2(LocalPosition()) - AnchorReference(); }

void UIRect::SetAnchoredPosition(Vec2 p) {
  const Vec2 reference = AnchorReference();
  const Vec2 local = reference + p;
  SetLocalPosition({local.x, local.y, LocalPosition().z});
  // Remember what the position was measured from, so that a parent still
  // being built (a canvas not yet fitted to the screen) keeps it anchored.
  lastReference_ = reference;
  laidOut_ = true;
}

bool UIRect::IsShown() const {
  if (!Object().ActiveInHierarchy()) return false;
  // Parents without a UIRect are passed over, so a hidden element further up still counts.
  for (const scene::Transform* t = &GetTransform(); t; t = t->Parent())
    if (const UIRect* rect = t->Object().GetComponent<UIRect>(); rect && rect->Hidden) return false;
  return true;
}

void UIRect::StretchToParent() {
  AnchorMin = {0, 0};
  AnchorMax = {1, 1};
  SizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

void UIRect::GetLocalCorners(Vec3 corners[4]) const {
  const Rect r = GetRect();
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.y + r.height, 0};
  corners[2] = {r.x + r.width, r.y + r.height, 0};
  corners[3] = {r.x + r.width, r.y, 0};
}

void UIRect::GetWorldCorners(Vec3 corners[4]) const {
  GetLocalCorners(corners);
  const core::Mat4& m = GetTransform().LocalToWorld();
  for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * core::Vec4(corners[i], 1));
}

bool UIRect::Contains(Vec2 p) const {
  const Rect r = GetRect();
  if (r.width <= 0 || r.height <= 0) return false;
  Vec3 c[4];
  GetWorldCorners(c);
  // Inside a convex quad: on the same side of all four edges (either winding).
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a(c[i]), b(c[(i + 1) % 4]);
    // A point on an edge gives zero, sets neither flag and so counts as inside.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive |= cross > 0;
    anyNegative |= cross < 0;
  }
  return !(anyPositive && anyNegative);
}

void UIRect::FollowParent() {
  const Vec2 reference = AnchorReference();
  // The first call has no earlier reference and just records one. Later, a reference going from
  // 100 to 150 takes x from 120 to 170.
  if (laidOut_ && reference != lastReference_) {
    const Vec3 p = LocalPosition();
    SetLocalPosition({p.x + reference.x - lastReference_.x, p.y + reference.y - lastReference_.y, p.z});
  }
  lastReference_ = reference;
  laidOut_ = true;
}

}  // namespace platform::ui
