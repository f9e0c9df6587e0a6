#include "Scripts/Hacklands/GameMode.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"

namespace Hacklands {

void GameMode::UpdateHighScore(int score) {
  if (KeepScore && HighScore && HighScore->Value() < score) HighScore->SetValue(score);
}

}  // namespace Hacklands
