/*
 * Runs the game as a state machine: OnUpdate performs the step of the current _state, and a step
 * moves on by setting _state for the next frame. Request flags stay up until a step or ResetEvents
 * lowers them. Pausing is a detour from the count-down or play: _resumeState keeps the way back
 * while the options, language and exit states hold time still. Retry and main menu both end in
 * LeaveScene, after which further updates do nothing.
 */
#include "Scripts/Hacklands/GameRoot.h"

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/Scenes/Loading.h"
#include "Quendrix/Scripts/UI/Menu/MenuManager.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/Menus/MenuIds.h"
#include "Scripts/Hacklands/Persistence/Persistence.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "Scripts/Hacklands/ScoreManager.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "Scripts/Hacklands/Waves/WaveManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace Hacklands {

using Quendrix::Core::TheTime;

double GameRoot::GameNow() const { return GetEngine().Time().GameTime(); }
double GameRoot::RealNow() const { return GetEngine().Time().RealTime(); }

// The language menu and the exit question are opened from the options menu without resuming, so
// time is still held in them.
bool GameRoot::Paused() const {
  return _state == STATE::SHOWING_OPTIONS_MENU || _state == STATE::SHOWING_LANGUAGE_MENU ||
         _state == STATE::SHOWING_EXIT_CONFIRM;
}

void GameRoot::OnFirstFrame() { _navigator.Go(*_menuManager); }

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
      ShowIntro(pause);
      break;
    case STATE::SHOING_COUNT_DOWN:
      StepCountDown(pause);
      break;
    case STATE::SHOWING_GAME_MENU:
      Play(pause);
      break;
    case STATE::SHOWING_GAME_OVER:
      if (backKey || RealNow() >= _timeToContinue) {
        _navigator.Show(_menus->RetryMenu);
        _state = STATE::SHOWING_RETRY_MENU;
      }
      break;
    case STATE::SHOWING_RETRY_MENU:
      // The main menu wins when both requests are up.
      if (_showMainMenu)
        _state = STATE::LOADING_MAIN_MENU;
      else if (_retry)
        _state = STATE::RELOAD_GAME;
      break;
    case STATE::SHOWING_OPTIONS_MENU:
      UpdateOptionsMenu(back);
      break;
    case STATE::SHOWING_LANGUAGE_MENU:
      _navigator.Close(_state, back, OptionsMenu());
      break;
    case STATE::SHOWING_EXIT_CONFIRM:
      _navigator.AnswerExitQuestion(_state, back, _yes, OptionsMenu(), STATE::QUITTING, GetEngine());
      break;
    case STATE::LOADING_MAIN_MENU:
      LeaveScene(_mainMenuSceneIndex);
      break;
    case STATE::RELOAD_GAME:
      // The lives and time counters are refilled here, before the reload, because StartNewGame
      // does not set them.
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
  // Drops requests raised before the game began, so that none of them acts in it.
  ResetEvents();
  const GameMode& mode = *_currentGameMode->Reference;
  _waveManager->SetWaveList(mode.Waves);
  for (Quendrix::DataAssets::GameEvent* moan : mode.MoanEvents)
    if (moan) moan->Raise();
  if (mode.BackgroundPrefab) GetScene().Instantiate(*mode.BackgroundPrefab);
  _state = STATE::SHOWING_INTRO;
}

void GameRoot::ShowIntro(bool pause) {
  _messages->ShowMessage(_currentGameMode->Reference->IntroText);
  // The count runs on game time, which a pause holds almost still, so it can begin here even when
  // the options menu opens in this same frame.
  _countDown->Begin(3, _messages, GameNow());
  _state = STATE::SHOING_COUNT_DOWN;
  // Resumes to the count-down and not to the intro, which would show its text and begin the count
  // again.
  if (pause) Pause(STATE::SHOING_COUNT_DOWN);
}

void GameRoot::StepCountDown(bool pause) {
  if (pause) {
    Pause(STATE::SHOING_COUNT_DOWN);
  } else if (_countDown->Step(GameNow())) {
    _waveManager->Go();
    _navigator.Show(_menus->GameMenu);
    _state = STATE::SHOWING_GAME_MENU;
  }
}

void GameRoot::Play(bool pause) {
  // This frame's real time: the clock publishes it only after the updates.
  const float realSeconds = TheTime::UnscaledDeltaTimeOf(GetEngine().Time());
  _playedSeconds += realSeconds;
  // Real time keeps a slow motion from stretching the time limit. Modes without a limit are
  // counted down too, but OutOfTime ignores the counter there.
  _currentGameMode->DecreaseTime(int(realSeconds * 1000));
  // Tested before the pause, so a finished game goes to game over even if back is pressed in the
  // same frame. A life taken at the end of this method is seen here one frame later.
  if (_currentGameMode->OutOfLives() || _currentGameMode->OutOfTime()) {
    GameOver();
    return;
  }
  if (pause) {
    Pause(STATE::SHOWING_GAME_MENU);
    return;
  }
  _powerUps->UpdatePowerUps();
  _powerUpRequests.Apply(*_powerUps);
  // The request is a single flag, so two calls before the same update cost one life.
  if (_loseLife) {
    _loseLife = false;
    _currentLives->SetValue(_currentLives->Value() - 1);
  }
}

void GameRoot::GameOver() {
  // The high score and statistics are brought up to date before the record is saved and the scores
  // are submitted.
  _scoreManager->UpdateHighScore();
  _sliceStats->Save();
  _persistence->Save(false);
  _leaderboards->SubmitScores();
  _leaderboards->RecordGame(*_currentGameMode->Reference, _scoreManager->_currentScore->Value(), _playedSeconds);
  // Three seconds of real time, since a slow motion may still be running and would lengthen the
  // wait in game time.
  _timeToContinue = RealNow() + 3;
  _navigator.Show(_menus->GameOverMenu);
  _waveManager->Stop();
  _state = STATE::SHOWING_GAME_OVER;
}

void GameRoot::Pause(STATE resumeTo) {
  // A _back still set from play would close the options menu again in the next update.
  ResetEvents();
  _pause.Pause(GetEngine(), _sliceFeeders, _sliceScanners);
  _resumeState = resumeTo;
  _navigator.Open(_state, OptionsMenu());
}

// Back to play with the game menu, or back to the count-down, which shows no menu.
void GameRoot::Resume() {
  // Without this, the _back that closed the menu would open it again on the next frame of play.
  ResetEvents();
  _pause.Resume(_sliceFeeders, _sliceScanners);
  if (_resumeState == STATE::SHOWING_GAME_MENU)
    _navigator.Show(_menus->GameMenu);
  else
    _menuManager->Hide();
  _state = _resumeState;
}

// The paused game's options menu: back resumes; from it the language menu,
// the main menu and the exit question are reached.
void GameRoot::UpdateOptionsMenu(bool back) {
  if (back) {
    Resume();
  } else if (_showLanguageMenu) {
    _navigator.Open(_state, {STATE::SHOWING_LANGUAGE_MENU, _menus->LanguageMenu});
  } else if (_showMainMenu) {
    // This way out skips Resume, so the time scale is put back to 1 here and the slicers stay
    // paused in the scene being left.
    ResetEvents();
    GamePause::RestoreNormalTimeScale();
    _state = STATE::LOADING_MAIN_MENU;
  } else if (_quit) {
    _navigator.Open(_state, {STATE::SHOWING_EXIT_CONFIRM, _menus->ExitMenu});
  }
}

MenuStop<GameRoot::STATE> GameRoot::OptionsMenu() const { return {STATE::SHOWING_OPTIONS_MENU, _menus->OptionsMenu}; }

// Both ways out of the scene: stop the sounds, record the transition and load
// the loading scene. The normal time scale is restored here too, so that a
// slow motion still running at game over does not carry into the next scene.
void GameRoot::LeaveScene(int nextScene) {
  // Set first: LOADING has no step in OnUpdate, so the load is begun only once even if more
  // updates follow.
  _state = STATE::LOADING;
  if (_stopMoanSounds) _stopMoanSounds->Raise();
  if (_stopClownSounds) _stopClownSounds->Raise();
  GamePause::RestoreNormalTimeScale();
  Quendrix::Scenes::Loading::Begin(GetEngine(), _loadingSceneIndex, _thisSceneIndex, nextScene, 0.5f);
}

// A scene torn down while paused (quitting from the exit confirmation) must
// not leave the clock stopped for whatever runs next.
void GameRoot::OnDestroy() {
  // QUITTING is tested separately because Paused() does not include it, though it is entered from
  // the exit question with time still held.
  if (Paused() || _state == STATE::QUITTING) GamePause::RestoreNormalTimeScale();
}

// Power-up activations and launches are kept in _powerUpRequests and are not cleared here.
void GameRoot::ResetEvents() {
  _showLanguageMenu = false;
  _showMainMenu = false;
  _back = false;
  _yes = false;
  _quit = false;
  _loseLife = false;
  _retry = false;
}

}  // namespace Hacklands
