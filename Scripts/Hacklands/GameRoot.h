#pragma once
// The game scene's controller. It owns no rule of its own: it sequences one
// game per load of the scene. It resets score, statistics and power-ups,
// shows the mode's intro and a count-down, starts the waves, counts down the
// time limit in real time, applies power-up activations and lost lives, ends
// the game when the mode is out of lives or time (high score, statistics,
// saved record, leaderboards), and then offers a retry or the main menu, both
// through the loading scene. Back (Escape) during the intro, the count-down
// or play opens the options menu, which pauses time and the slicers, and so
// does the application going to the background (it only opens the menu);
// closing the menu goes back to where the game was. Escape on the game-over
// panel goes straight on to the retry menu. Public methods only record
// requests that the next update consumes. The menus' steps, the pause and
// the power-up requests are each behind a class of their own.
#include <memory>
#include <vector>

#include "Scripts/Hacklands/CountDown.h"
#include "Scripts/Hacklands/GamePause.h"
#include "Scripts/Hacklands/Menus/MenuNavigator.h"
#include "Scripts/Hacklands/PowerUp/PowerUpRequests.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class GameEvent;
}
namespace Quendrix::Slicer {
class SlicePointFeeder;
class SliceScanner;
}  // namespace Quendrix::Slicer
namespace Quendrix::Variables {
class FloatVariable;
class IntVariable;
}  // namespace Quendrix::Variables

namespace Hacklands {

class BonusItemLaunchEvent;
class GameModeReference;
class Leaderboards;
class MenuIds;
class Persistence;
class PowerUpManager;
class ScoreManager;
class SliceStats;
class UIMessages;
class WaveManager;

class GameRoot : public platform::scene::SceneComponent {
 public:
  enum class STATE {
    LIMBO,
    SHOWING_INTRO,
    SHOING_COUNT_DOWN,
    SHOWING_GAME_MENU,
    SHOWING_GAME_OVER,
    SHOWING_RETRY_MENU,
    SHOWING_OPTIONS_MENU,
    SHOWING_LANGUAGE_MENU,
    LOADING_MAIN_MENU,
    SHOWING_EXIT_CONFIRM,
    QUITTING,
    LOADING,
    RELOAD_GAME,
  };

  int _thisSceneIndex = 2;
  int _loadingSceneIndex = 3;
  int _mainMenuSceneIndex = 1;
  Persistence* _persistence = nullptr;
  Leaderboards* _leaderboards = nullptr;
  Quendrix::UI::Menu::MenuManager* _menuManager = nullptr;
  const MenuIds* _menus = nullptr;
  GameModeReference* _currentGameMode = nullptr;
  std::vector<Quendrix::Slicer::SlicePointFeeder*> _sliceFeeders;
  std::vector<Quendrix::Slicer::SliceScanner*> _sliceScanners;
  SliceStats* _sliceStats = nullptr;
  Quendrix::Variables::IntVariable* _currentLives = nullptr;
  ScoreManager* _scoreManager = nullptr;
  Quendrix::Variables::FloatVariable* _initalSliceRadius = nullptr;
  Quendrix::Variables::FloatVariable* _currentSliceRadius = nullptr;
  // Each power-up's requests by id; the named launch links are their entries.
  PowerUpRequests _powerUpRequests;
  BonusItemLaunchEvent*& _bonusItemCleaverEvent = _powerUpRequests[PowerUpId::Cleaver]._launchEvent;
  BonusItemLaunchEvent*& _bonusItemGunEvent = _powerUpRequests[PowerUpId::Gun]._launchEvent;
  BonusItemLaunchEvent*& _bonusItemSloMoEvent = _powerUpRequests[PowerUpId::SloMo]._launchEvent;
  PowerUpManager* _powerUps = nullptr;
  UIMessages* _messages = nullptr;
  Quendrix::DataAssets::GameEvent* _stopClownSounds = nullptr;
  Quendrix::DataAssets::GameEvent* _stopMoanSounds = nullptr;
  WaveManager* _waveManager = nullptr;

  void Back() { _back = true; }
  void ShowLanguageMenu() { _showLanguageMenu = true; }
  void ShowMainMenu() { _showMainMenu = true; }
  void Yes() { _yes = true; }
  void Quit() { _quit = true; }
  void LoseLife() { _loseLife = true; }
  void Activate(PowerUpId id) { _powerUpRequests[id].Activate(); }
  void ActivateCleaver() { Activate(PowerUpId::Cleaver); }
  void ActivateSloMo() { Activate(PowerUpId::SloMo); }
  void ActivateGun() { Activate(PowerUpId::Gun); }
  void Retry() { _retry = true; }
  void LaunchBonusItem(PowerUpId id) { _powerUpRequests[id].LaunchBonusItem(); }
  void LaunchBonusItemCleaver() { LaunchBonusItem(PowerUpId::Cleaver); }
  void LaunchBonusItemGun() { LaunchBonusItem(PowerUpId::Gun); }
  void LaunchBonusItemSloMo() { LaunchBonusItem(PowerUpId::SloMo); }

  STATE State() const { return _state; }
  bool Paused() const;

  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void StartNewGame();
  void ShowIntro(bool pause);
  void StepCountDown(bool pause);
  void Play(bool pause);
  void GameOver();
  void Pause(STATE resumeTo);
  void Resume();
  void UpdateOptionsMenu(bool back);
  MenuStop<STATE> OptionsMenu() const;
  void LeaveScene(int nextScene);
  void ResetEvents();
  double GameNow() const;
  double RealNow() const;

  MenuNavigator _navigator{platform::core::Delegate<void()>::Bind<&GameRoot::ResetEvents>(this)};
  GamePause _pause;
  std::unique_ptr<CountDown> _countDown;
  double _timeToContinue = 0;
  float _playedSeconds = 0;  // real time spent playing, pauses left out; reported with the game
  STATE _state = STATE::LIMBO;
  STATE _resumeState = STATE::SHOWING_GAME_MENU;  // where closing the options menu returns to
  bool _showLanguageMenu = false;
  bool _showMainMenu = false;
  bool _back = false;
  bool _yes = false;
  bool _quit = false;
  bool _loseLife = false;
  bool _retry = false;
};

}  // namespace Hacklands
