/*
 * Waits or spins the transform through a two-state machine driven by request flags. Starting and
 * stopping each clear both of those flags, while a pending reset waits for a later update.
 */
#include "Quendrix/Scripts/TransformTools/Rotator.h"

#include "Quendrix/Scripts/Core/TheTime.h"

namespace Quendrix::TransformTools {

void Rotator::ResetRotation() {
  platform::scene::Transform& t = GetTransform();
  if (RelativeSpace == platform::scene::Space::Self)
    t.SetLocalEulerAngles(StartRotation);
  else
    t.SetEulerAngles(StartRotation);
}

void Rotator::SetRotation() {
  const float dt = UnscaledTime ? Core::TheTime::UnscaledDeltaTime() : Core::TheTime::DeltaTime();
  // Scaling by dt makes the spin independent of frame rate: 90 degrees per second over 0.02 s
  // turns 1.8.
  GetTransform().Rotate(Speed * dt, RelativeSpace);
}

void Rotator::OnUpdate() {
  switch (_state) {
    case STATE::OFF:
      if (_go) {
        _go = _stop = false;
        _state = STATE::ON;
      } else if (_reset) {
        _reset = false;
        ResetRotation();
      }
      break;
    case STATE::ON:
      if (_stop) {
        _go = _stop = false;
        _state = STATE::OFF;
      } else if (_reset) {
        _reset = false;
        ResetRotation();
      } else {
        SetRotation();
      }
      break;
  }
}

}  // namespace Quendrix::TransformTools
