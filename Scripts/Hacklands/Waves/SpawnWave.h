#pragma once
#include <vector>

#include "Scripts/Hacklands/Waves/WaveStep.h"
#include "platform/scene/DataAsset.h"

namespace Hacklands {

// A looping list of steps: played in order and repeated from the start.
class SpawnWave : public platform::scene::DataAsset {
 public:
  std::vector<WaveStep> StepList;

  // Advances `index` to the next step (wrapping to 0) and returns that step.
  const WaveStep& GetNextStep(int& index) const;
};

}  // namespace Hacklands
