/*
 * Raises the listed events, skipping null entries; in random mode the spawner and bonus lists are
 * drawn from independently, each with its own last index.
 */
#include "Scripts/Hacklands/Waves/SpawnEvent.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "platform/core/Random.h"

namespace Hacklands {

int SpawnEvent::Draw(int count, int& last) {
  int i = platform::core::Random::Shared().Range(0, count);
  // A repeat moves on to the next index: with count 4, drawing 3 again gives 0. With count 1 the
  // result stays 0.
  if (i == last) i = i + 1 == count ? 0 : i + 1;
  last = i;
  return i;
}

void SpawnEvent::Launch() {
  if (RandomSpawner) {
    if (!Spawner.empty())
      if (auto* e = Spawner[size_t(Draw(int(Spawner.size()), _lastSpawnIndex))]) e->Raise();
    if (!Bonus.empty())
      if (auto* b = Bonus[size_t(Draw(int(Bonus.size()), _lastBonusIndex))]) b->Raise();
    return;
  }
  for (auto* e : Spawner)
    if (e) e->Raise();
  for (auto* b : Bonus)
    if (b) b->Raise();
}

}  // namespace Hacklands
