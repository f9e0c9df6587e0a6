#include "Scripts/Hacklands/GameRoot.h"

#include <limits>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/Scenes/Loading.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "Scripts/Hacklands/ScoreManager.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "Scripts/Hacklands/Waves/WaveManager.h"
#include "Scripts/Slice/SlicePointFeeder.h"
#include "Scripts/Slice/SliceScanner.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/scene/Scene.h"

namespace Hacklands {

using Quendrix::Core::TheTime;

double GameRoot::GameNow() const { return GetEngine().Time().GameTime(); }
double GameRoot::RealNow() const { return GetEngine().Time().RealTime(); }

void GameRoot::LaunchBonusItemCleaver() { _bonusItemCleaverEvent->Raise(); }
void GameRoot::LaunchBonusItemGun() { _bonusItemGunEvent->Raise(); }
void GameRoot::LaunchBonusItemSloMo() { _bonusItemSloMoEvent->Raise(); }

bool GameRoot::Paused() const {
  return _state == STATE::SHOWING_OPTIONS_MENU || _state == STATE::SHOWING_LANGUAGE_MENU ||
         _state == STATE::SHOWING_EXIT_CONFIRM;
}

void GameRoot::OnFirstFrame() { _menuManager->Go(); }

void GameRoot::OnUpdate() {
  const auto* input = GetEngine().Get<platform::input::Input>();
  const bool backKey = input && input->GetKeyUp(platform::input::Key::Escape);
  const bool back = _back || backKey;
  // Going to the background pauses like back but never closes the menu again.
  const bool pause = back || (input && !input->HasFocus());
  switch (_state) {
    case STATE::LIMBO:
      StartNewGame();
      break;
    case STATE::SHOWING_INTRO:
      _messages->ShowMessage(_currentGameMode->Reference->IntroText);
      _countDown->Begin(3, _messages, GameNow());
      _state = STATE::SHOING_COUNT_DOWN;
      if (pause) Pause(STATE::SHOING_COUNT_DOWN);
      break;
    case STATE::SHOING_COUNT_DOWN:
      if (pause) {
        Pause(STATE::SHOING_COUNT_DOWN);
      } else if (_countDown->Step(GameNow())) {
        _waveManager->Go();
        Show(_menus->GameMenu);
        _state = STATE::SHOWING_GAME_MENU;
      }
      break;
    case STATE::SHOWING_GAME_MENU:
      Play(pause);
      break;
    case STATE::SHOWING_GAME_OVER:
      if (backKey || RealNow() >= _timeToContinue) {
        Show(_menus->RetryMenu);
        _state = STATE::SHOWING_RETRY_MENU;
      }
      break;
    case STATE::SHOWING_RETRY_MENU:
      if (_showMainMenu)
        _state = STATE::LOADING_MAIN_MENU;
      else if (_retry)
        _state = STATE::RELOAD_GAME;
      break;
    case STATE::SHOWING_OPTIONS_MENU:
      if (back) {
        Resume();
      } else if (_showLanguageMenu) {
        ResetEvents();
        Show(_menus->LanguageMenu);
        _state = STATE::SHOWING_LANGUAGE_MENU;
      } else if (_showMainMenu) {
        ResetEvents();
        RestoreNormalTimeScale();
        _state = STATE::LOADING_MAIN_MENU;
      } else if (_quit) {
        ResetEvents();
        Show(_menus->ExitMenu);
        _state = STATE::SHOWING_EXIT_CONFIRM;
      }
      break;
    case STATE::SHOWING_LANGUAGE_MENU:
      if (back) {
        ResetEvents();
        Show(_menus->OptionsMenu);
        _state = STATE::SHOWING_OPTIONS_MENU;
      }
      break;
    case STATE::SHOWING_EXIT_CONFIRM:
      if (back) {
        ResetEvents();
        Show(_menus->OptionsMenu);
        _state = STATE::SHOWING_OPTIONS_MENU;
      } else if (_yes) {
        ResetEvents();
        _menuManager->Hide();
        _state = STATE::QUITTING;
        GetEngine().Quit();
      }
      break;
    case STATE::LOADING_MAIN_MENU:
      LeaveScene(_mainMenuSceneIndex);
      break;
    case STATE::RELOAD_GAME:
      _currentGameMode->ApplyGameMode();
      LeaveScene(_thisSceneIndex);
      break;
    case STATE::QUITTING:
    case STATE::LOADING:
      break;
  }
}

void GameRoot::StartNewGame() {
  _persistence->Load();
  _sliceStats->ResetCurrent();
  _scoreManager->ResetScore();
  _countDown = std::make_unique<CountDown>();
  _currentSliceRadius->SetValue(_initalSliceRadius->Value());
  _powerUps->ResetPowerUps();
  ResetEvents();
  const GameMode& mode = *_currentGameMode->Reference;
  _waveManager->SetWaveList(mode.Waves);
  for (Quendrix::DataAssets::GameEvent* moan : mode.MoanEvents)
    if (moan) moan->Raise();
  if (mode.BackgroundPrefab) GetScene().Instantiate(*mode.BackgroundPrefab);
  _state = STATE::SHOWING_INTRO;
}

void GameRoot::Play(bool pause) {
  // This frame's real time: the clock publishes it only after the updates.
  const float realSeconds = TheTime::UnscaledDeltaTimeOf(GetEngine().Time());
  _playedSeconds += realSeconds;
  _currentGameMode->DecreaseTime(int(realSeconds * 1000));
  if (_currentGameMode->OutOfLives() || _currentGameMode->OutOfTime()) {
    GameOver();
    return;
  }
  if (pause) {
    Pause(STATE::SHOWING_GAME_MENU);
    return;
  }
  _powerUps->UpdatePowerUps();
  if (_activateCleaver) {
    _activateCleaver = false;
    _powerUps->StartCleaver();
  }
  if (_activateSloMo) {
    _activateSloMo = false;
    _powerUps->StartSloMo();
  }
  if (_activateGun) {
    _activateGun = false;
    _powerUps->StartGun();
  }
  if (_loseLife) {
    _loseLife = false;
    _currentLives->SetValue(_currentLives->Value() - 1);
  }
}

void GameRoot::Pause(STATE resumeTo) {
  ResetEvents();
  PauseTime();
  PauseSlicer(true);
  Show(_menus->OptionsMenu);
  _resumeState = resumeTo;
  _state = STATE::SHOWING_OPTIONS_MENU;
}

// Back to play with the game menu, or back to the count-down, which shows no menu.
void GameRoot::Resume() {
  ResetEvents();
  ResumeTime();
  PauseSlicer(false);
  if (_resumeState == STATE::SHOWING_GAME_MENU)
    Show(_menus->GameMenu);
  else
    _menuManager->Hide();
  _state = _resumeState;
}

void GameRoot::GameOver() {
  _scoreManager->UpdateHighScore();
  _sliceStats->Save();
  _persistence->Save(false);
  _leaderboards->SubmitScores();
  _leaderboards->RecordGame(*_currentGameMode->Reference, _scoreManager->_currentScore->Value(), _playedSeconds);
  _timeToContinue = RealNow() + 3;
  Show(_menus->GameOverMenu);
  _waveManager->Stop();
  _state = STATE::SHOWING_GAME_OVER;
}

// Both ways out of the scene: stop the sounds, record the transition and load
// the loading scene. The normal time scale is restored here too, so that a
// slow motion still running at game over does not carry into the next scene.
void GameRoot::LeaveScene(int nextScene) {
  _state = STATE::LOADING;
  _stopMoanSounds->Raise();
  _stopClownSounds->Raise();
  RestoreNormalTimeScale();
  Quendrix::Scenes::Loading::Begin(GetEngine(), _loadingSceneIndex, _thisSceneIndex, nextScene, 0.5f);
}

// A scene torn down while paused (quitting from the exit confirmation) must
// not leave the clock stopped for whatever runs next.
void GameRoot::OnDestroy() {
  if (Paused() || _state == STATE::QUITTING) RestoreNormalTimeScale();
}

void GameRoot::Show(const Quendrix::DataAssets::Identifier* menu) { _menuManager->Show(menu, true); }

void GameRoot::ResetEvents() {
  _showLanguageMenu = false;
  _showMainMenu = false;
  _back = false;
  _yes = false;
  _quit = false;
  _loseLife = false;
  _retry = false;
}

void GameRoot::PauseTime() {
  _timeScale = GetEngine().Time().TimeScale();
  TheTime::SetScale(std::numeric_limits<float>::denorm_min());
}

void GameRoot::ResumeTime() { TheTime::SetScale(_timeScale); }

void GameRoot::RestoreNormalTimeScale() { TheTime::SetScale(1); }

void GameRoot::PauseSlicer(bool pause) {
  for (auto* feeder : _sliceFeeders) feeder->Paused = pause;
  for (auto* scanner : _sliceScanners) scanner->Paused = pause;
}

void GameRoot::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_persistence", _persistence);
  links.Required("_leaderboards", _leaderboards);
  links.Required("_menuManager", _menuManager);
  links.Required("_menus", _menus);
  links.Required("_currentGameMode", _currentGameMode);
  links.Required("_sliceStats", _sliceStats);
  links.Required("_currentLives", _currentLives);
  links.Required("_scoreManager", _scoreManager);
  links.Required("_initalSliceRadius", _initalSliceRadius);
  links.Required("_currentSliceRadius", _currentSliceRadius);
  links.Required("_bonusItemCleaverEvent", _bonusItemCleaverEvent);
  links.Required("_bonusItemGunEvent", _bonusItemGunEvent);
  links.Required("_bonusItemSloMoEvent", _bonusItemSloMoEvent);
  links.Required("_powerUps", _powerUps);
  links.Required("_messages", _messages);
  links.Required("_stopClownSounds", _stopClownSounds);
  links.Required("_stopMoanSounds", _stopMoanSounds);
  links.Required("_waveManager", _waveManager);
}

}  // namespace Hacklands
