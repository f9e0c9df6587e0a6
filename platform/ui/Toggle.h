#pragma once
// An on/off switch: a click flips it. Every change of state, by a click or by
// SetIsOn, notifies OnValueChanged with the new state; setting the state it
// already has notifies nothing. The check graphic shows while on. A new
// toggle is on.
#include "platform/core/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Toggle : public Selectable {
 public:
  // Shown while the toggle is on, hidden while off (may be absent).
  Graphic* CheckGraphic = nullptr;
  core::CallbackList<void(bool)> OnValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Sets the state without notifying (for restoring a stored setting quietly).
  void SetIsOnWithoutNotify(bool on);

  void OnFirstFrame() override;

 protected:
  void OnClick() override { SetIsOn(!isOn_); }

 private:
  void ShowCheck();

  bool isOn_ = true;
};

}  // namespace platform::ui
