#pragma once
#include <vector>

#include "platform/scene/DataAsset.h"

namespace Hacklands {

class SpawnWave;
struct WaveStep;

// The waves of a mode, in order of difficulty.
class WaveList : public platform::scene::DataAsset {
 public:
  std::vector<SpawnWave*> Waves;

  // The next step of wave `waveIndex` (the last wave when beyond the end); advances `eventIndex`.
  const WaveStep& GetNextStep(int waveIndex, int& eventIndex) const;
};

}  // namespace Hacklands
