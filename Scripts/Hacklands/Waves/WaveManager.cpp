/*
 * A two-state machine run once per update: Go leaves a request that IDLE picks up, and SPAWNING
 * then launches steps until Stop. The multiplier sets the wave to reach, while the wave list
 * chooses the step and its delay sets the time of the next one.
 */
#include "Scripts/Hacklands/Waves/WaveManager.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Waves/SpawnEvent.h"
#include "Scripts/Hacklands/Waves/SpawnWave.h"
#include "Scripts/Hacklands/Waves/WaveList.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Hacklands {

void WaveManager::OnUpdate() {
  const float now = float(GetEngine().Time().GameTime());
  switch (_state) {
    case STATE::IDLE:
      if (!_go) break;
      _go = false;
      if (!_waveList || _waveList->Waves.empty()) {
        platform::core::Log::Warn("WaveManager " + Object().Name() + ": no waves to play");
        break;
      }
      _currentWaveIndex = -1;
      _timeForNextStep = now + 1;
      _state = STATE::SPAWNING;
      break;
    case STATE::SPAWNING: {
      // Climbs one wave per update: at multiplier 3 the target is index 2. The step index goes
      // back to -1 so that the new wave opens with its first step, but a delay already running is
      // still waited out.
      if (_currentWaveIndex < _currentMultiplier->Value() - 1) {
        ++_currentWaveIndex;
        _currentStepIndex = -1;
      }
      if (now < _timeForNextStep) break;
      const WaveStep& step = _waveList->GetNextStep(_currentWaveIndex, _currentStepIndex);
      // The delay may be random, so it is drawn once here and kept as a fixed point in time.
      _timeForNextStep = now + step.GetDelay();
      if (step.LaunchEvent) step.LaunchEvent->Launch();
      break;
    }
  }
}

void WaveManager::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_currentMultiplier", _currentMultiplier);
}

}  // namespace Hacklands
