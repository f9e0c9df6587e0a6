#pragma once
#include "Quendrix/Scripts/DataAssets/ObjectReference.h"
#include "Scripts/Hacklands/GameMode.h"

namespace Quendrix::MaterialTools {
class MaterialSetReference;
}
namespace Quendrix::Variables {
class IntVariableReference;
}

namespace Hacklands {

// The mode being played and the live counters of the current game: lives,
// time left and the total time granted so far (milliseconds).
class GameModeReference : public Quendrix::DataAssets::ObjectReference<GameMode> {
 public:
  Quendrix::MaterialTools::MaterialSetReference* _currentMaterialSet = nullptr;
  Quendrix::Variables::IntVariable* _currentLives = nullptr;
  Quendrix::Variables::IntVariable* _timeLeft = nullptr;
  Quendrix::Variables::IntVariableReference* _currentHighScore = nullptr;
  int _totalTime = 0;

  // Fresh counters for a new game of Reference; nothing without a mode.
  void ApplyGameMode();
  bool OutOfLives() const;
  bool OutOfTime() const;
  void DecreaseTime(int amount);
  // Grants `amount` while the total granted is below the mode's cap; the
  // last grant may carry the total past the cap.
  void IncreaseTime(int amount);
  bool TimeMaxedOut() const;
  int TotalTime() const { return _totalTime; }
};

}  // namespace Hacklands
