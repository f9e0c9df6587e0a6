/*
 * Steps a menu state machine once per update: Go() leads from LIMBO through LOADING to READY, and
 * a matched show request leads on through TRANSITIONING to SHOWING_MENU. ShowStep serves the queue
 * in READY and SHOWING_MENU, so shows asked for in other states wait their turn. Button and hide
 * flags are read only in SHOWING_MENU, and ClearFlags drops those raised before a transition or a
 * hide ends.
 */
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"

#include "Quendrix/Scripts/UI/Menu/MenuBase.h"
#include "platform/scene/Links.h"

namespace Quendrix::UI::Menu {

void MenuManager::OnUpdate() {
  switch (_state) {
    case STATE::LIMBO:
      if (!_go) break;
      _go = false;
      InitializeMenus();
      _state = STATE::LOADING;
      break;
    case STATE::LOADING:
      if (!MenusReady()) break;
      _initialized = true;
      // This only queues the request, behind any made earlier; ShowStep serves it from READY on a
      // later update.
      if (InitialMenu)
        Show(InitialMenu, true);
      else if (InitialMenuObject)
        Show(InitialMenuObject, true);
      _state = STATE::READY;
      break;
    case STATE::READY:
      if (ShowStep()) _state = STATE::TRANSITIONING;
      break;
    case STATE::TRANSITIONING:
      _state = STATE::SHOWING_MENU;
      ClearFlags();
      break;
    case STATE::SHOWING_MENU:
      // One action per update, hide first. A show queued meanwhile survives and is served two
      // updates later, after HIDING and READY.
      if (_hide) {
        for (int i = 0; i < _totalMenus; ++i)
          if (_menus[size_t(i)]) _menus[size_t(i)]->Hide();
        _state = STATE::HIDING;
      } else if (_hideButtons) {
        _hideButtons = false;
        if (_currentMenu) _currentMenu->ShowButtons(false);
      } else if (_showButtons) {
        _showButtons = false;
        if (_currentMenu) _currentMenu->ShowButtons(true);
      } else if (ShowStep()) {
        _state = STATE::TRANSITIONING;
      }
      break;
    case STATE::HIDING:
      _state = STATE::READY;
      ClearFlags();
      break;
  }
}

void MenuManager::InitializeMenus() {
  // Bounds every later index loop, so it is taken once the list is filled.
  _totalMenus = int(_menus.size());
  for (MenuBase* menu : _menus)
    if (menu) menu->Go();
}

bool MenuManager::MenusReady() const {
  for (int i = 0; i < _totalMenus; ++i)
    if (_menus[size_t(i)] && !_menus[size_t(i)]->IsReady()) return false;
  return true;
}

bool MenuManager::ShowStep() {
  if (_showMenu.empty()) return false;
  // A copy, so it stays valid if a menu queues another show during the loop.
  const SHOW_EVENT request = _showMenu.front();
  bool matched = false;
  for (int i = 0; i < _totalMenus; ++i) {
    MenuBase* menu = _menus[size_t(i)];
    if (!menu) continue;
    if ((request.ID && request.ID == menu->ID) || (request.Menu && request.Menu == menu)) {
      _currentMenu = menu;
      menu->Show(request.BackButton);
      matched = true;
    } else {
      menu->Hide();
    }
  }
  _showMenu.erase(_showMenu.begin());
  return matched;
}

void MenuManager::ClearFlags() { _go = _hide = _hideButtons = _showButtons = false; }

void MenuManager::DeclareLinks(platform::scene::Links& links) const {
  // Without either, no menu shows until one is asked for.
  links.Optional("InitialMenu", InitialMenu);
  links.Optional("InitialMenuObject", InitialMenuObject);
}

}  // namespace Quendrix::UI::Menu
