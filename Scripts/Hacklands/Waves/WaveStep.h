#pragma once
#include "platform/core/Random.h"

namespace Hacklands {

class SpawnEvent;

// One step of a wave: what it fires and how long (seconds of game time) to
// wait before the next step.
struct WaveStep {
  SpawnEvent* LaunchEvent = nullptr;
  float DelayMin = 1;
  float DelayMax = 1;

  float GetDelay() const {
    return DelayMin == DelayMax ? DelayMin : platform::core::Random::Shared().Range(DelayMin, DelayMax);
  }
};

// What a wave without steps plays: nothing, once a second.
inline const WaveStep kEmptyWaveStep{};

}  // namespace Hacklands
