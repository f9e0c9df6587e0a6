#pragma once
// Base of the UI controls the player presses (buttons, toggles). Each frame
// it follows the pointers over its own rectangle through the engine's Input:
// a finger that goes down inside and comes up inside is a click, and so is
// the primary mouse button; a finger that leaves, is cancelled or lifts
// outside is not. A press where another element's raycast target lies on
// top of the control (a panel over it) does not reach it. The target graphic is tinted for the state (normal,
// hovered by the mouse, pressed, not interactable).
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::input {
class Input;
}

namespace platform::ui {

class Graphic;
class UIRect;

struct SelectableColors {
  core::Rgba Normal{1, 1, 1, 1};
  core::Rgba Hovered{0.96f, 0.96f, 0.96f, 1};
  core::Rgba Pressed{0.78f, 0.78f, 0.78f, 1};
  core::Rgba Disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public scene::SceneComponent {
 public:
  // The graphic tinted for the state; usually the control's background image.
  Graphic* TargetGraphic = nullptr;
  SelectableColors Colors;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool IsPressed() const { return pressedBy_ != kNone; }
  bool IsHovered() const { return hovered_; }

  void OnUpdate() override;
  void OnDisable() override;

 protected:
  virtual void OnClick() = 0;

 private:
  static constexpr int kNone = -2;  // no pointer holds the control
  // Inside the own rectangle and not covered by another element's raycast target.
  bool Hits(const UIRect& rect, core::Vec2 p) const;
  void ApplyTint();

  bool interactable_ = true;
  int pressedBy_ = kNone;  // finger id, or the mouse's pointer id
  bool hovered_ = false;
};

}  // namespace platform::ui
