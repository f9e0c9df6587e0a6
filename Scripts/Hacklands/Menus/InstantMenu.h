#pragma once
#include "Quendrix/Scripts/UI/Menu/MenuBase.h"

namespace Hacklands {

// The game's menus appear and disappear at once: each phase takes one frame
// and nothing happens on show or hide unless a menu says otherwise.
class InstantMenu : public Quendrix::UI::Menu::MenuBase {
 protected:
  bool InitializingUpdateCallback() override { return true; }
  void ShowCallback(bool) override {}
  bool UnveilingUpdateCallback() override { return true; }
  void ShowingUpdateCallback() override {}
  bool HidingCallback() override { return true; }
  void ResetEventsCallback() override {}
};

}  // namespace Hacklands
