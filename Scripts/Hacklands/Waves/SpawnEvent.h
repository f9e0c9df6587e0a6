#pragma once
#include <vector>

#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {
class GameEvent;
}

namespace Hacklands {

class BonusItemLaunchEvent;

// What one wave step throws: raises its spawner events (heard by launchers)
// and its bonus launches, either all in order or one of each at random,
// never the same index twice running.
class SpawnEvent : public platform::scene::DataAsset {
 public:
  std::vector<Quendrix::DataAssets::GameEvent*> Spawner;
  std::vector<BonusItemLaunchEvent*> Bonus;
  bool RandomSpawner = false;

  void Launch();

  int LastSpawnIndex() const { return _lastSpawnIndex; }
  int LastBonusIndex() const { return _lastBonusIndex; }
  // The last draws as a recorded game found them at its start.
  void RestoreLastDraws(int spawnIndex, int bonusIndex) {
    _lastSpawnIndex = spawnIndex;
    _lastBonusIndex = bonusIndex;
  }

 private:
  // A uniform index of `count` that differs from `last` when there are two or more.
  static int Draw(int count, int& last);

  // Kept with the asset, so the draws carry over from game to game in one run.
  int _lastSpawnIndex = -1;
  int _lastBonusIndex = -1;
};

}  // namespace Hacklands
