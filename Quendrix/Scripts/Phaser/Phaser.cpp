/*
 * Turns Go, Stop and Restart requests into starting, pausing or rewinding a set of sine channels.
 * Requests are flags that wait for OnUpdate, and acting on one clears all three. An update that
 * acts on a request publishes nothing; values follow from the next update in ON.
 */
#include "Quendrix/Scripts/Phaser/Phaser.h"

#include "Quendrix/Scripts/Core/TheTime.h"

namespace Quendrix::Phaser {

float Phaser::GetAngle(int channel) const {
  if (channel < 0 || size_t(channel) >= _channels.size()) return 0;
  return _channels[size_t(channel)].Angle();
}

void Phaser::OnUpdate() {
  switch (_state) {
    case STATE::LIMBO:
      Recalculate();
      _state = STATE::OFF;
      break;
    case STATE::OFF:
      if (_go) {
        ResetEvents();
        _state = STATE::ON;
      } else if (_reset) {
        ResetEvents();
        Recalculate();
        _state = STATE::ON;
      }
      break;
    case STATE::ON:
      // Tested first, so Stop wins over a Restart made in the same frame.
      if (_stop) {
        ResetEvents();
        _state = STATE::OFF;
      } else if (_reset) {
        ResetEvents();
        Recalculate();
      } else {
        ComputeValues();
        // _phase never shrinks, so the span is cut to the current channel count.
        if (!OnPhase.Empty()) OnPhase.Invoke(std::span<const float>(_phase.data(), _channels.size()));
      }
      break;
  }
}

void Phaser::EnsurePhaseSize() {
  if (_phase.size() < _channels.size()) _phase.resize(_channels.size());
}

void Phaser::Recalculate() {
  EnsurePhaseSize();
  for (Channel& channel : _channels) channel.Restart();
}

void Phaser::ComputeValues() {
  EnsurePhaseSize();
  const float dt = UnscaledTime ? Core::TheTime::UnscaledDeltaTime() : Core::TheTime::DeltaTime();
  for (size_t i = 0; i < _channels.size(); ++i) {
    // Read before advancing, so the first values after a restart are those of angle 0.
    _phase[i] = _channels[i].GetPhase();
    _channels[i].SetAngle(dt);
  }
}

}  // namespace Quendrix::Phaser
