#pragma once
// A menu whose phases last as many frames as a test asks, counting its callbacks.
#include "Quendrix/Scripts/UI/Menu/MenuBase.h"

namespace menu_test {

class TestMenu : public Quendrix::UI::Menu::MenuBase {
 public:
  // Frames each phase waits before its callback answers true.
  int initFrames = 0, unveilFrames = 0, hideFrames = 0;
  int shows = 0, hides = 0, showingUpdates = 0, resets = 0;

 protected:
  bool InitializingUpdateCallback() override { return Countdown(initFrames); }
  void ShowCallback(bool show) override { ++(show ? shows : hides); }
  bool UnveilingUpdateCallback() override { return Countdown(unveilFrames); }
  void ShowingUpdateCallback() override { ++showingUpdates; }
  bool HidingCallback() override { return Countdown(hideFrames); }
  void ResetEventsCallback() override { ++resets; }

 private:
  // Waits `frames` calls, then answers true once and rearms for the next phase.
  bool Countdown(int frames) {
    if (waited_ < frames) {
      ++waited_;
      return false;
    }
    waited_ = 0;
    return true;
  }
  int waited_ = 0;
};

}  // namespace menu_test
