/*
 * Keeps a toggle's state and its check graphic in step; both are updated before the listeners run,
 * so they see the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

namespace platform::ui {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowCheck();
  OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheck();
}

void Toggle::OnFirstFrame() { ShowCheck(); }

void Toggle::ShowCheck() {
  if (CheckGraphic) CheckGraphic->SetEnabled(isOn_);
}

}  // namespace platform::ui
