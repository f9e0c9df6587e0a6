#pragma once
// The shared data of a game in rules tests: a mode, its reference with the
// live counters, and the score variables, all owned here.
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariableReference.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/GameModeReference.h"
#include "Scripts/Hacklands/ScoreManager.h"
#include "Scripts/MaterialTools/MaterialSet.h"
#include "Scripts/MaterialTools/MaterialSetReference.h"

namespace rules_testing {

struct RulesAssets {
  RulesAssets() {
    reference._currentMaterialSet = &skinsRef;
    reference._currentLives = &lives;
    reference._timeLeft = &timeLeft;
    reference._currentHighScore = &highScoreRef;
    reference.Reference = &mode;
    mode.HighScore = &highScore;
    mode.ZombieSkins = &skins;
  }

  // A mode played against the clock: limit and cap in milliseconds.
  void TimeLimit(int initialMs, int maxMs) {
    mode.UseTimeLimit = true;
    mode.InitialTimeLimitInMs = initialMs;
    mode.MaxTimeLimitInMs = maxMs;
  }

  void Wire(Hacklands::ScoreManager& manager) {
    manager._currentScore = &score;
    manager._currentMultiplier = &multiplier;
    manager._multiplierLower = &lower;
    manager._multiplierUpper = &upper;
    manager._gameMode = &reference;
  }

  Hacklands::GameMode mode;
  Hacklands::GameModeReference reference;
  Quendrix::MaterialTools::MaterialSet skins;
  Quendrix::MaterialTools::MaterialSetReference skinsRef;
  Quendrix::Variables::IntVariable lives, timeLeft, highScore, score, multiplier{1}, lower, upper;
  Quendrix::Variables::IntVariableReference highScoreRef;
};

}  // namespace rules_testing
