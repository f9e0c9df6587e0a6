/*
 * Fits a UI tree to the screen, draws it and finds what lies under a point. LayOut sets the scale
 * and the root rectangle first, then passes the new size down the tree. Emit and Raycast walk that
 * same tree in the same order, so what is drawn last is also what is hit first. While enabled, the
 * canvas is registered with the UI system if the engine has one.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace platform::ui {

namespace {

// Whether the canvas passes over this object and everything under it.
bool SkipsBranch(const scene::SceneObject& object) {
  if (!object.ActiveInHierarchy()) return true;
  const UIRect* rect = object.GetComponent<UIRect>();
  return rect && rect->Hidden;
}

}  // namespace

float Canvas::ComputeScaleFactor(core::Vec2 screen) const {
  if (ScaleMode == CanvasScaleMode::ConstantPixelSize) return ConstantScaleFactor > 0 ? ConstantScaleFactor : 1.0f;
  // Guards the divisions and logarithms below; an empty screen or reference gives a factor of 1.
  if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float match = core::Clamp01(MatchWidthOrHeight);
  const float logWidth = std::log2(screen.x / ReferenceResolution.x);
  const float logHeight = std::log2(screen.y / ReferenceResolution.y);
  // Blending logarithms gives a geometric mean: a 1080 x 960 screen against 540 x 960 at match 0.5
  // has ratios 2 and 1, and yields about 1.41 rather than 1.5.
  return std::exp2(core::Lerp(logWidth, logHeight, match));
}

void Canvas::LayOut(core::Vec2 screen) {
  UIRect* rect = Object().GetComponent<UIRect>();
  if (!rect) return;
  scaleFactor_ = ComputeScaleFactor(screen);
  rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0.5f, 0.5f};
  // Size times scale covers the screen exactly: 1080 x 1920 at factor 2 makes a canvas of 540 x
  // 960 units.
  rect->SizeDelta = screen / scaleFactor_;
  scene::Transform& t = GetTransform();
  // Only real changes, so that an unchanged screen leaves the tree's cached poses alone.
  const core::Vec3 centre(screen.x * 0.5f, screen.y * 0.5f, 0), scale(scaleFactor_, scaleFactor_, 1);
  if (t.LocalPosition() != centre || t.LocalRotation() != core::IdentityQuat())
    t.SetLocalPose(centre, core::IdentityQuat());
  if (t.LocalScale() != scale) t.SetLocalScale(scale);
  for (scene::Transform* child : t.Children()) FollowTree(*child);
}

void Canvas::FollowTree(scene::Transform& t) {
  // An inactive branch is laid out when it is shown: every frame lays out before it is drawn.
  if (!t.Object().ActiveInHierarchy()) return;
  // The parent must be done before its children, which take their size from it. Hidden rectangles
  // are laid out too; only inactive ones are skipped.
  if (UIRect* rect = t.Object().GetComponent<UIRect>()) rect->FollowParent();
  for (scene::Transform* child : t.Children()) FollowTree(*child);
}

void Canvas::Emit(QuadSink& sink) const { EmitTree(GetTransform(), sink); }

void Canvas::EmitTree(const scene::Transform& t, QuadSink& sink) {
  const scene::SceneObject& object = t.Object();
  if (SkipsBranch(object)) return;
  // A disabled graphic is left out by itself; its children are still visited.
  for (const auto& component : object.Components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->IsActiveAndEnabled())
      graphic->Emit(sink);
  for (const scene::Transform* child : t.Children()) EmitTree(*child, sink);
}

Graphic* Canvas::Raycast(core::Vec2 p) const {
  Graphic* hit = nullptr;
  RaycastTree(GetTransform(), p, hit);
  return hit;
}

// Visits objects in drawing order and lets each later hit replace the earlier one, so the topmost
// graphic remains. A miss on the parent does not end the search, since children may reach outside
// its rectangle.
void Canvas::RaycastTree(const scene::Transform& t, core::Vec2 p, Graphic*& hit) {
  const scene::SceneObject& object = t.Object();
  if (SkipsBranch(object)) return;
  for (const auto& component : object.Components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get());
        graphic && graphic->RaycastTarget() && graphic->IsActiveAndEnabled())
      if (const UIRect* rect = graphic->GetUIRect(); rect && rect->Contains(p)) hit = graphic;
  for (const scene::Transform* child : t.Children()) RaycastTree(*child, p, hit);
}

void Canvas::OnCreate() {
  if (!Object().GetComponent<UIRect>()) {
    core::Log::Warn("Canvas on " + Object().Name() + " has no UIRect; it draws nothing");
    return;
  }
  const UISystem* ui = GetEngine().Get<UISystem>();
  // Gives the tree its sizes at creation, before the first frame's layout; without a UI system the
  // default screen stands in.
  LayOut(ui ? ui->ScreenSize() : UISystem::kDefaultScreen);
}

void Canvas::OnEnable() {
  if (UISystem* ui = GetEngine().Get<UISystem>()) ui->Register(*this);
}

void Canvas::OnDisable() {
  if (UISystem* ui = GetEngine().Get<UISystem>()) ui->Unregister(*this);
}

}  // namespace platform::ui
