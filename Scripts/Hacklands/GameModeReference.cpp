/*
 * Copies a mode's starting values into shared variables and then answers whether lives or time
 * have run out. _totalTime counts the time granted, not the time left: DecreaseTime leaves it
 * alone, so the cap limits extensions over the whole game.
 */
#include "Scripts/Hacklands/GameModeReference.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariableReference.h"
#include "Scripts/MaterialTools/MaterialSetReference.h"
#include "platform/core/Log.h"

namespace Hacklands {

void GameModeReference::ApplyGameMode() {
  if (!Reference) {
    platform::core::Log::Warn("GameModeReference " + Name() + ": no game mode to apply");
    return;
  }
  // Each counter is optional, so a scene can share only the ones it shows.
  if (_currentLives) _currentLives->SetValue(Reference->Lives);
  if (_currentMaterialSet) _currentMaterialSet->Value = Reference->ZombieSkins;
  if (_currentHighScore) _currentHighScore->SetVariable(Reference->HighScore);
  _totalTime = Reference->InitialTimeLimitInMs;
  if (_timeLeft) _timeLeft->SetValue(Reference->InitialTimeLimitInMs);
}

bool GameModeReference::OutOfLives() const {
  // The mode's flag is tested before the counter, so a mode without this rule does not end at zero
  // lives.
  return Reference && Reference->GameOverWhenOutOfLives && _currentLives->Value() <= 0;
}

bool GameModeReference::OutOfTime() const { return Reference && Reference->UseTimeLimit && _timeLeft->Value() <= 0; }

void GameModeReference::DecreaseTime(int amount) { _timeLeft->SetValue(_timeLeft->Value() - amount); }

void GameModeReference::IncreaseTime(int amount) {
  // With a cap of 90,000 and 85,000 granted, 10,000 more is given in full, making 95,000; the next
  // call changes nothing.
  if (!Reference || _totalTime >= Reference->MaxTimeLimitInMs) return;
  _totalTime += amount;
  _timeLeft->SetValue(_timeLeft->Value() + amount);
}

bool GameModeReference::TimeMaxedOut() const { return !Reference || _totalTime >= Reference->MaxTimeLimitInMs; }

}  // namespace Hacklands
