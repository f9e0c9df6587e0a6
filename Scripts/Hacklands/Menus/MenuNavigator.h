#pragma once
// The menu steps the scene controllers share: starting the menus, opening a
// menu (which clears the controller's requests), closing a menu with back to
// the one it was opened from, and the exit question. A controller keeps its
// own state; a MenuStop names one of its states with the menu shown in it.
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "platform/core/Delegate.h"
#include "platform/scene/Engine.h"

namespace Hacklands {

template <typename State>
struct MenuStop {
  State state;
  const Quendrix::DataAssets::Identifier* menu;
};

class MenuNavigator {
 public:
  // `clearRequests` clears every request of the controller.
  explicit MenuNavigator(platform::core::Delegate<void()> clearRequests) : _clearRequests(clearRequests) {}

  // Starts the menus; on the controller's first frame.
  void Go(Quendrix::UI::Menu::MenuManager& menus) {
    _menus = &menus;
    menus.Go();
  }
  // Shows `menu` with its back button; the requests stay.
  void Show(const Quendrix::DataAssets::Identifier* menu) { _menus->Show(menu, true); }

  // Clears the requests, shows the stop's menu and enters its state.
  template <typename State>
  void Open(State& state, MenuStop<State> to) {
    _clearRequests();
    Show(to.menu);
    state = to.state;
  }
  // On back, opens `parent` again; whether it did.
  template <typename State>
  bool Close(State& state, bool back, MenuStop<State> parent) {
    if (back) Open(state, parent);
    return back;
  }
  // The exit question in one frame: back returns to `parent`; yes clears the
  // requests, hides the menus, enters `quitting` and asks the application to quit.
  template <typename State>
  void AnswerExitQuestion(State& state, bool back, bool yes, MenuStop<State> parent, State quitting,
                          platform::scene::Engine& engine) {
    if (Close(state, back, parent) || !yes) return;
    _clearRequests();
    _menus->Hide();
    state = quitting;
    engine.Quit();
  }

 private:
  platform::core::Delegate<void()> _clearRequests;
  Quendrix::UI::Menu::MenuManager* _menus = nullptr;
};

}  // namespace Hacklands
