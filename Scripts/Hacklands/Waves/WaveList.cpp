#include "Scripts/Hacklands/Waves/WaveList.h"

#include <algorithm>

#include "Scripts/Hacklands/Waves/SpawnWave.h"

namespace Hacklands {

// Clamps the wave index, so index 7 of 3 waves plays wave 2; an empty list or null wave gives the
// empty step and leaves eventIndex alone.
const WaveStep& WaveList::GetNextStep(int waveIndex, int& eventIndex) const {
  if (Waves.empty()) return kEmptyWaveStep;
  const SpawnWave* wave = Waves[size_t(std::clamp(waveIndex, 0, int(Waves.size()) - 1))];
  return wave ? wave->GetNextStep(eventIndex) : kEmptyWaveStep;
}

}  // namespace Hacklands
