/*
 * Runs the main menu as a state machine: requests are kept as flags, and OnUpdate acts on them in
 * the state that handles them. The first update loads the saved data and drops requests raised
 * before it. From then on UpdateMainMenu picks the next screen, and the other menus are given
 * MainMenu as their way back.
 */
#include "Scripts/Hacklands/MainMenuRoot.h"

#include "Quendrix/Scripts/Scenes/Loading.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/LeaderboardsScreen.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace Hacklands {

void MainMenuRoot::SetGameMode(GameMode* gameMode) {
  _gameMode.push_back(gameMode);
  _startGame = true;
}

void MainMenuRoot::ResetEvents() {
  _showLanguageMenu = false;
  _showStatistics = false;
  _back = false;
  _startGame = false;
  _yes = false;
  // A choice cleared with its request must not win over the next one.
  _gameMode.clear();
}

void MainMenuRoot::OnFirstFrame() { _navigator.Go(*_menuManager); }

void MainMenuRoot::OnUpdate() {
  const auto* input = GetEngine().Get<platform::input::Input>();
  const bool back = _back || (input && input->GetKeyUp(platform::input::Key::Escape));
  switch (_state) {
    case STATE::LIMBO:
      _persistence->Load();
      // Persistence loads on each pass through LIMBO, the statistics only while this flag is set.
      if (_firstTime) {
        _firstTime = false;
        _sliceStats->Load();
      }
      ResetEvents();
      _state = STATE::SHOWING_MAIN_MENU;
      break;
    case STATE::SHOWING_MAIN_MENU:
      UpdateMainMenu(back);
      break;
    case STATE::SHOWING_LANGUAGE_MENU:
      if (_navigator.Close(_state, back, MainMenu())) _persistence->SaveIfDirty(false);
      break;
    case STATE::SHOWING_STATISTICS:
      _navigator.Close(_state, back, MainMenu());
      break;
    case STATE::SHOWING_EXIT_CONFIRM:
      _navigator.AnswerExitQuestion(_state, back, _yes, MainMenu(), STATE::QUITTING, GetEngine());
      break;
    // No transition leaves these two states here, so later requests have no effect.
    case STATE::LOADING_GAME:
    case STATE::QUITTING:
      break;
  }
}

void MainMenuRoot::UpdateMainMenu(bool back) {
  // The order of the branches decides between requests of the same frame: language, statistics,
  // start, then back.
  if (_showLanguageMenu) {
    _navigator.Open(_state, {STATE::SHOWING_LANGUAGE_MENU, _menus->LanguageMenu});
  } else if (_showStatistics && _statisticsMenu) {
    _menuManager->Show(_statisticsMenu, true);
    ResetEvents();
    _state = STATE::SHOWING_STATISTICS;
  } else if (_startGame) {
    // Read before ResetEvents, which empties the list. If two choices came in since the last
    // reset, the earlier one wins.
    GameMode* chosen = _gameMode.empty() ? nullptr : _gameMode.front();
    ResetEvents();
    if (!chosen) return;
    _currentGameMode->Reference = chosen;
    _currentGameMode->ApplyGameMode();
    _menuManager->Hide();
    Quendrix::Scenes::Loading::Begin(GetEngine(), _loadingSceneIndex, _thisSceneIndex, _gameSceneIndex, 0.5f);
    _state = STATE::LOADING_GAME;
  } else if (back && _leaderboardsScreen && _leaderboardsScreen->IsOpen()) {
    // With the leaderboard panel open, back closes only that; the exit question takes another
    // back.
    ResetEvents();
    _leaderboardsScreen->Close();
  } else if (back) {
    _navigator.Open(_state, {STATE::SHOWING_EXIT_CONFIRM, _menus->ExitMenu});
  }
}

MenuStop<MainMenuRoot::STATE> MainMenuRoot::MainMenu() const { return {STATE::SHOWING_MAIN_MENU, _menus->MainMenu}; }

}  // namespace Hacklands
