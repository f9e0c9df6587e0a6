#pragma once
#include <cstddef>
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class Identifier;
}

namespace Quendrix::UI::Menu {

class MenuBase;

// Owns the menus of one scene: starts them, waits until all are ready, shows
// the initial menu and afterwards one menu at a time on request, telling every
// other menu to hide. Requests only set flags or queue a show; the manager's
// update consumes at most one show request per frame.
class MenuManager : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { LIMBO = 0, LOADING = 1, READY = 2, TRANSITIONING = 3, SHOWING_MENU = 4, HIDING = 5 };

  // One queued show request: by identifier (Menu absent) or by reference (ID absent).
  struct SHOW_EVENT {
    const DataAssets::Identifier* ID = nullptr;
    MenuBase* Menu = nullptr;
    bool BackButton = false;
  };

  // Authored: every menu of the scene, in a fixed order.
  std::vector<MenuBase*> _menus;
  // Authored: the menu shown first, by identifier, else by reference.
  const DataAssets::Identifier* InitialMenu = nullptr;
  MenuBase* InitialMenuObject = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  MenuManager() { _showMenu.reserve(8); }

  void Go() { _go = true; }
  bool IsInitialized() const { return _initialized; }
  void Show(const DataAssets::Identifier* menu, bool showBackButton) {
    _showMenu.push_back({menu, nullptr, showBackButton});
  }
  void Show(MenuBase* menu, bool showBackButton) { _showMenu.push_back({nullptr, menu, showBackButton}); }
  void Hide() { _hide = true; }
  void ShowButtons() { _showButtons = true; }
  void HideButtons() { _hideButtons = true; }

  STATE State() const { return _state; }
  MenuBase* CurrentMenu() const { return _currentMenu; }
  std::size_t PendingShows() const { return _showMenu.size(); }

  void OnUpdate() override;

 private:
  void InitializeMenus();
  bool MenusReady() const;
  // Serves the oldest show request; true when a menu matched it.
  bool ShowStep();
  void ClearFlags();

  int _totalMenus = 0;
  MenuBase* _currentMenu = nullptr;
  STATE _state = STATE::LIMBO;
  bool _go = false, _hide = false, _hideButtons = false, _showButtons = false;
  std::vector<SHOW_EVENT> _showMenu;
  bool _initialized = false;
};

}  // namespace Quendrix::UI::Menu
