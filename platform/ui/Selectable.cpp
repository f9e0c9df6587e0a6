/*
 * Turns the pointers over a control's rectangle into hover, press and click. OnUpdate tests them
 * with Hits, keeps the one that holds the control in pressedBy_, then tints the graphic and calls
 * OnClick. One pointer holds the control at a time, so a second finger can neither take it over
 * nor end the press. SetInteractable(false) and OnDisable drop a press without a click.
 */
#include "platform/ui/Selectable.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace platform::ui {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressedBy_ = kNone;
  ApplyTint();
}

bool Selectable::Hits(const UIRect& rect, core::Vec2 p) const {
  if (!rect.Contains(p)) return false;
  const UISystem* ui = GetEngine().Get<UISystem>();
  // Without a UISystem, or with no raycast target at the point, the rectangle alone decides. A
  // target on a child of the control, such as a caption, still counts as the control.
  const Graphic* top = ui ? ui->Raycast(p) : nullptr;
  return !top || top->GetTransform().IsChildOf(GetTransform());
}

void Selectable::OnUpdate() {
  const input::Input* in = GetEngine().Get<input::Input>();
  const UIRect* rect = Object().GetComponent<UIRect>();
  if (!in || !rect) return;
  hovered_ = in->MousePresent() && Hits(*rect, in->MousePosition());
  if (!interactable_) {
    ApplyTint();
    return;
  }
  bool clicked = false;
  for (const input::Touch& touch : in->Touches()) {
    const bool inside = Hits(*rect, touch.position);
    if (touch.phase == input::TouchPhase::Began && inside && pressedBy_ == kNone) {
      pressedBy_ = touch.fingerId;
    } else if (touch.fingerId == pressedBy_) {
      if (touch.phase == input::TouchPhase::Ended) {
        clicked = inside;
        pressedBy_ = kNone;
      } else if (touch.phase == input::TouchPhase::Canceled) {
        pressedBy_ = kNone;
      }
    }
  }
  // A finger that held the control and vanished without an end (input cleared) lets go.
  if (pressedBy_ != kNone && pressedBy_ != input::kMousePointerId) {
    bool present = false;
    for (const input::Touch& touch : in->Touches()) present |= touch.fingerId == pressedBy_;
    if (!present) pressedBy_ = kNone;
  }
  // A press and release within one frame is taken here first and ends on the next frame, when the
  // button is no longer held; that test also catches a missed release.
  if (in->GetMouseButtonDown(input::kMouseLeft) && hovered_ && pressedBy_ == kNone) {
    pressedBy_ = input::kMousePointerId;
  } else if (pressedBy_ == input::kMousePointerId &&
             (in->GetMouseButtonUp(input::kMouseLeft) || !in->GetMouseButton(input::kMouseLeft))) {
    clicked = hovered_;
    pressedBy_ = kNone;
  }
  ApplyTint();
  // Runs last, so a handler that calls SetInteractable(false) keeps the disabled tint.
  if (clicked) OnClick();
}

void Selectable::OnDisable() {
  pressedBy_ = kNone;
  hovered_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  if (!TargetGraphic) return;
  if (!interactable_)
    TargetGraphic->SetTint(Colors.Disabled);
  else if (IsPressed())
    TargetGraphic->SetTint(Colors.Pressed);
  else if (hovered_)
    TargetGraphic->SetTint(Colors.Hovered);
  else
    TargetGraphic->SetTint(Colors.Normal);
}

}  // namespace platform::ui
