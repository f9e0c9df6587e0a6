#pragma once
// The root of a screen-space UI tree. Each frame the UI system fits the
// canvas to the screen (the canvas's object must be a root object with a
// UIRect), lets every rectangle below follow its parent's new size, and
// draws the tree's graphics in hierarchy order, parents before children.
// Canvases draw in ascending SortOrder; later ones are on top.
//
// Scaling: with ScaleWithScreenSize one canvas unit is ScaleFactor() pixels,
// where the factor blends, in log space, width / reference width (match 0)
// and height / reference height (match 1), so a 540 x 960 layout fills any
// screen; ConstantPixelSize uses ConstantScaleFactor.
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class Transform;
}

namespace platform::ui {

class Graphic;
class QuadSink;
class UIRect;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public scene::SceneComponent {
 public:
  int SortOrder = 0;
  CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  core::Vec2 ReferenceResolution{540, 960};
  float MatchWidthOrHeight = 0;  // 0 = match width, 1 = match height
  float ConstantScaleFactor = 1;

  // Pixels per canvas unit for a screen of this size.
  float ComputeScaleFactor(core::Vec2 screenSize) const;
  float ScaleFactor() const { return scaleFactor_; }

  // Fits the canvas to the screen and lays the rectangles below out again.
  void LayOut(core::Vec2 screenSize);
  // Draws every active, enabled graphic of the tree outside hidden elements.
  void Emit(QuadSink& sink) const;
  // The topmost active, enabled raycast target outside hidden elements under
  // a screen point, or nullptr.
  Graphic* Raycast(core::Vec2 screenPoint) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void FollowTree(scene::Transform& t);
  static void EmitTree(const scene::Transform& t, QuadSink& sink);
  static void RaycastTree(const scene::Transform& t, core::Vec2 p, Graphic*& hit);

  float scaleFactor_ = 1;
};

}  // namespace platform::ui
