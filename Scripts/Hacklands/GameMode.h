#pragma once
#include <vector>

#include "platform/scene/DataAsset.h"

namespace platform::scene {
class ObjectTemplate;
}
namespace Quendrix::DataAssets {
class GameEvent;
class TextItem;
}  // namespace Quendrix::DataAssets
namespace Quendrix::MaterialTools {
class MaterialSet;
}
namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

class WaveList;

// How one game is played: with lives or against a time limit (milliseconds),
// with or without a score, and with which skins, waves, intro text,
// background, moans and high score. Authored; only HighScore changes.
class GameMode : public platform::scene::DataAsset {
 public:
  int Lives = 3;
  // Documents that an unsliced zombie costs a life here; the scene's event wiring takes it.
  bool NotSlicedOffScreenCostsLife = false;
  bool KeepScore = true;
  Quendrix::MaterialTools::MaterialSet* ZombieSkins = nullptr;
  bool GameOverWhenOutOfLives = false;
  bool UseTimeLimit = false;
  int InitialTimeLimitInMs = 0;
  int MaxTimeLimitInMs = 0;
  Quendrix::DataAssets::TextItem* IntroText = nullptr;
  Quendrix::Variables::IntVariable* HighScore = nullptr;
  bool UnlimitedPowerUps = false;
  const platform::scene::ObjectTemplate* BackgroundPrefab = nullptr;  // optional
  WaveList* Waves = nullptr;
  std::vector<Quendrix::DataAssets::GameEvent*> MoanEvents;  // optional, raised in order

  // Raises HighScore to `score` when the mode keeps score and `score` beats
  // it; true when it did.
  bool UpdateHighScore(int score);
};

}  // namespace Hacklands
