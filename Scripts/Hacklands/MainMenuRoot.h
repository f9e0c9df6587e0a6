#pragma once
// The main-menu scene's controller: reloads the saved record, reads the slice
// statistics once per run, opens the language menu, the statistics screen and
// the exit confirmation, and on a mode choice makes that mode current, applies it and moves to the
// game scene through the loading scene. Public methods only record requests;
// the next update consumes them.
#include <vector>

#include "Scripts/Hacklands/Menus/MenuNavigator.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::UI::Menu {
class MenuBase;
}

namespace Hacklands {

class LeaderboardsScreen;

class GameMode;
class GameModeReference;
class MenuIds;
class Persistence;
class SliceStats;

class MainMenuRoot : public platform::scene::SceneComponent {
 public:
  enum class STATE {
    LIMBO,
    SHOWING_MAIN_MENU,
    SHOWING_LANGUAGE_MENU,
    SHOWING_EXIT_CONFIRM,
    SHOWING_STATISTICS,
    LOADING_GAME,
    QUITTING
  };

  int _thisSceneIndex = 1;
  int _loadingSceneIndex = 3;
  int _gameSceneIndex = 2;
  Persistence* _persistence = nullptr;
  Quendrix::UI::Menu::MenuManager* _menuManager = nullptr;
  const MenuIds* _menus = nullptr;
  GameModeReference* _currentGameMode = nullptr;
  SliceStats* _sliceStats = nullptr;
  // The statistics screen, shown by reference; may be absent.
  Quendrix::UI::Menu::MenuBase* _statisticsMenu = nullptr;
  // The leaderboards overlay; while it is open the back key closes it. May be absent.
  LeaderboardsScreen* _leaderboardsScreen = nullptr;
  // The statistics have not been read yet in this run of the application.
  static inline bool _firstTime = true;

  MainMenuRoot() { _gameMode.reserve(4); }

  void Back() { _back = true; }
  void ShowLanguageMenu() { _showLanguageMenu = true; }
  void ShowStatistics() { _showStatistics = true; }
  void Yes() { _yes = true; }
  void SetGameMode(GameMode* gameMode);

  STATE State() const { return _state; }

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  void ResetEvents();
  void UpdateMainMenu(bool back);
  MenuStop<STATE> MainMenu() const;

  MenuNavigator _navigator{platform::core::Delegate<void()>::Bind<&MainMenuRoot::ResetEvents>(this)};
  std::vector<GameMode*> _gameMode;
  STATE _state = STATE::LIMBO;
  bool _showLanguageMenu = false;
  bool _showStatistics = false;
  bool _back = false;
  bool _startGame = false;
  bool _yes = false;
};

}  // namespace Hacklands
