#pragma once
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Variables {
class IntVariable;
}

namespace Hacklands {

class WaveList;

// Plays a mode's waves: fires the current wave's steps one after another,
// waiting each step's delay in game time, and moves on to the next wave
// whenever the score multiplier reaches a new level (never back down).
class WaveManager : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { IDLE = 0, SPAWNING = 1 };

  Quendrix::Variables::IntVariable* _currentMultiplier = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void Go() { _go = true; }
  void Stop() {
    _go = false;
    _state = STATE::IDLE;
  }
  void SetWaveList(WaveList* waveList) { _waveList = waveList; }

  void OnUpdate() override;

  STATE State() const { return _state; }
  int CurrentWaveIndex() const { return _currentWaveIndex; }

 private:
  WaveList* _waveList = nullptr;
  int _currentWaveIndex = 0;
  int _currentStepIndex = 0;
  float _timeForNextStep = 0;
  STATE _state = STATE::IDLE;
  bool _go = false;
};

}  // namespace Hacklands
