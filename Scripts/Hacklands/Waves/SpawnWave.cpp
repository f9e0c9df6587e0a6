/*
 * Moves the caller's index on before reading, so a caller starting at -1 gets step 0 first.
 */
#include "Scripts/Hacklands/Waves/SpawnWave.h"

namespace Hacklands {

const WaveStep& SpawnWave::GetNextStep(int& index) const {
  if (StepList.empty()) return kEmptyWaveStep;
  ++index;
  if (index >= int(StepList.size()) || index < 0) index = 0;
  return StepList[size_t(index)];
}

}  // namespace Hacklands
