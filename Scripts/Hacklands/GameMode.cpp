/*
 * Replaces the stored high score only when the new score is strictly higher, so a tie returns
 * false.
 */
#include "Scripts/Hacklands/GameMode.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"

namespace Hacklands {

bool GameMode::UpdateHighScore(int score) {
  if (!KeepScore || !HighScore || HighScore->Value() >= score) return false;
  HighScore->SetValue(score);
  return true;
}

}  // namespace Hacklands
