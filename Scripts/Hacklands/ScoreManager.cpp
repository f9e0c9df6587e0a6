/*
 * Turns queued score events into points, multiplier levels, extra time, messages and sounds. The
 * listener callback copies and stamps each event, and the update takes at most one from the front,
 * so a burst of cuts is spread over several frames in order. The score range of the current
 * multiplier lives in the lower and upper variables, which a reset and a level-up rewrite.
 */
#include "Scripts/Hacklands/ScoreManager.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Brain.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/ScoreFloater.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/TimeFloater.h"
#include "Scripts/Hacklands/UIMessages.h"
#include "platform/scene/Links.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"

namespace Hacklands {

namespace {

void Play(Quendrix::DataAssets::AudioEvent* sound) {
  if (sound) sound->Play();
}

}  // namespace

void ScoreManager::Show(Quendrix::DataAssets::TextItem* text) {
  if (_messages) _messages->ShowMessage(text);
}

void ScoreManager::AddScoreEvent(platform::scene::Object, platform::scene::Object data) {
  const ScoreEvent* e = data.As<ScoreEvent>();
  if (!e) return;
  ScoreEvent& queued = _scoreEvents.emplace_back(*e);
  // The value at queuing time counts even if the multiplier is reset while the event waits: 5
  // points stamped with 3 still add 15.
  queued.Multiplier = _currentMultiplier->Value();
}

void ScoreManager::ResetScore() {
  _currentScore->SetValue(0);
  if (_newHighScore) _newHighScore->SetValue(false);
  // Must follow the zeroing of the score, because the new range starts at the current score: 0 to
  // 1000 with the default steps.
  ResetMultiplier(false);
}

void ScoreManager::ResetMultiplier(bool playSound) {
  if (playSound) Play(_resetMultiplierSound);
  const int score = _currentScore->Value();
  _currentMultiplier->SetValue(1);
  // The next level is measured from the score at the reset: at 3500 the range becomes 3500 to 4500
  // with the default steps.
  _multiplierLower->SetValue(score);
  // With no authored steps the multiplier has no level to reach.
  _multiplierUpper->SetValue(score + (_multiplierSteps.empty() ? 0 : _multiplierSteps.front()));
}

void ScoreManager::UpdateHighScore() {
  const bool beaten = _gameMode->Reference && _gameMode->Reference->UpdateHighScore(_currentScore->Value());
  if (_newHighScore) _newHighScore->SetValue(beaten);
}

bool ScoreManager::CanExtendTime() const {
  return _gameMode->Reference && _gameMode->TotalTime() < _gameMode->Reference->MaxTimeLimitInMs;
}

void ScoreManager::OnUpdate() {
  // Events that wait while no mode keeps score are dropped, not saved for a later mode.
  if (!_gameMode->Reference || !_gameMode->Reference->KeepScore) _scoreEvents.clear();
  if (_scoreEvents.empty()) return;
  // A copy, because erasing the front element invalidates references into the queue.
  const ScoreEvent e = _scoreEvents.front();
  _scoreEvents.erase(_scoreEvents.begin());
  const int s = e.Score;

  // Granted time gives no points. Once the cap is reached the event falls through and its seconds
  // score like a cut: 10 at multiplier 2 add 20.
  if (e.IsTimeExtension && CanExtendTime()) {
    Show(_extraTimeText);
    if (_floatTimePrefab)
      if (auto* floater = GetScene().Reuse(*_floatTimePrefab, e.Pos).GetComponent<TimeFloater>()) floater->SetTime(s);
    Play(_timeSound);
    _gameMode->IncreaseTime(s * 1000);
    return;
  }

  _currentScore->SetValue(_currentScore->Value() + s * e.Multiplier);
  // Comes after the addition, since it compares the new score with the upper bound.
  IncreaseMultiplier();
  if (e.IsHeadShot) {
    _headShotStat->Increase();
    Play(_headshotSound);
    Show(_headshotText);
    ThrowBrain(e.Pos);
  }
  if (e.IsPerfect) {
    _perfectStat->Increase();
    Play(_perfectSound);
    Show(_perfectText);
  }
  if (_floatScorePrefab) {
    auto& floater = GetScene().Reuse(*_floatScorePrefab, e.Pos, platform::core::IdentityQuat(), _floaterParent);
    // Shows the stamped multiplier that was applied, not the one that may just have been raised.
    if (auto* score = floater.GetComponent<ScoreFloater>()) score->SetScore(s, e.Multiplier);
  }
}

void ScoreManager::ThrowBrain(const platform::core::Vec3& from) {
  auto* brain = dynamic_cast<Brain*>(_brainPool->GetObject());
  if (!brain) return;
  brain->Push(from, -1, 10);
  // The material reflects whether time can be extended at the throw; the update decides again when
  // a time event is worked off, so the two can differ.
  brain->SetMaterial(CanExtendTime() ? _brainTimeMaterial : _brainScoreMaterial);
}

void ScoreManager::IncreaseMultiplier() {
  const int m = _currentMultiplier->Value();
  const int levels = int(_multiplierSteps.size());
  // Nine steps allow a top multiplier of 10. There this returns, before the steps are indexed out
  // of range; with no steps it returns at 1.
  if (m > levels) return;
  // Raises one level per call, even if the score has passed several thresholds; later scoring
  // events catch up.
  if (_currentScore->Value() < _multiplierUpper->Value()) return;
  // From 1 to 2 with the default steps and a lower bound of 0, the range becomes 1000 to 3000. On
  // the last raise no further step exists, so the range stays as it is.
  if (m < levels) {
    _multiplierLower->SetValue(_multiplierLower->Value() + _multiplierSteps[size_t(m - 1)]);
    _multiplierUpper->SetValue(_multiplierLower->Value() + _multiplierSteps[size_t(m)]);
  }
  _currentMultiplier->SetValue(m + 1);
  Show(_multiplierText);
  Play(_multiplierSound);
}

// The required variables, pool, mode and stats are used above without null checks, so a link used
// that way belongs in the first group.
void ScoreManager::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_currentScore", _currentScore);
  links.Required("_currentMultiplier", _currentMultiplier);
  links.Required("_multiplierLower", _multiplierLower);
  links.Required("_multiplierUpper", _multiplierUpper);
  links.Required("_brainPool", _brainPool);
  links.Required("_gameMode", _gameMode);
  links.Required("_headshotText", _headshotText);
  links.Required("_perfectText", _perfectText);
  links.Required("_multiplierText", _multiplierText);
  links.Required("_extraTimeText", _extraTimeText);
  links.Required("_headShotStat", _headShotStat);
  links.Required("_perfectStat", _perfectStat);
  links.Required("_brainScoreMaterial", _brainScoreMaterial);
  links.Required("_brainTimeMaterial", _brainTimeMaterial);
  // The score is kept without them: they only tell the player, on the HUD and aloud.
  links.Optional("_newHighScore", _newHighScore);
  links.Optional("_messages", _messages);
  links.Optional("_floatScorePrefab", _floatScorePrefab);
  links.Optional("_floatTimePrefab", _floatTimePrefab);
  links.Optional("_floaterParent", _floaterParent);
  links.Optional("_headshotSound", _headshotSound);
  links.Optional("_perfectSound", _perfectSound);
  links.Optional("_resetMultiplierSound", _resetMultiplierSound);
  links.Optional("_multiplierSound", _multiplierSound);
  links.Optional("_timeSound", _timeSound);
}

}  // namespace Hacklands
