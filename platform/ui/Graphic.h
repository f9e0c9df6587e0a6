#pragma once
// Base of the UI elements that draw (images, text labels). A graphic draws
// into its object's UIRect while it is enabled and its object is active; its
// colour is multiplied by the tint a button or toggle gives it. Raycast
// targets are what the pointer can be "over" and what swallows taps.
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::ui {

class UIRect;
class QuadSink;

class Graphic : public scene::SceneComponent {
 public:
  const core::Rgba& Color() const { return color_; }
  void SetColor(const core::Rgba& color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  // Set by a button or toggle to show its state; multiplies Color().
  const core::Rgba& Tint() const { return tint_; }
  void SetTint(const core::Rgba& tint) { tint_ = tint; }
  // Color() times Tint().
  core::Rgba DrawColor() const;

  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The rectangle on the same object, or nullptr (the graphic then draws nothing).
  UIRect* GetUIRect() const;

  // Draws the element's quads in screen pixels; the canvas calls it in hierarchy order.
  virtual void Emit(QuadSink& sink) = 0;

 protected:
  explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  core::Rgba color_{1, 1, 1, 1};
  core::Rgba tint_{1, 1, 1, 1};
  bool raycastTarget_;
};

}  // namespace platform::ui
