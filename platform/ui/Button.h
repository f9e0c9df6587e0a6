#pragma once
// A push button: a click (down and up inside, by finger or primary mouse
// button) while interactable notifies OnClick's subscribers.
#include "platform/core/CallbackList.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button : public Selectable {
 public:
  core::CallbackList<void()> OnClicked;

 protected:
  void OnClick() override { OnClicked.Invoke(); }
};

}  // namespace platform::ui
