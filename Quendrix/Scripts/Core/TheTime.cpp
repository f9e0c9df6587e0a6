/*
 * Carries time between the engine's clock and class-wide values. A component binds its engine's
 * clock on creation and gives it the kept scale; after each frame's updates it publishes the
 * clamped durations; the last component on the bound clock releases it.
 */
#include "Quendrix/Scripts/Core/TheTime.h"

#include <limits>

#include "platform/scene/Engine.h"

namespace Quendrix::Core {

void TheTime::SetScale(float scale) {
  _scale = scale;
  if (_clock) _clock->SetTimeScale(scale);
  OnTimeScale.Invoke();
}

void TheTime::ResetForTests() {
  _deltaTime = DEFAULT_DELTA_TIME;
  _unscaledDeltaTime = DEFAULT_DELTA_TIME;
  _scale = 1;
  _clock = nullptr;
  _clockUsers = 0;
  OnTimeScale.Clear();
}

void TheTime::OnCreate() {
  platform::core::Time& clock = GetEngine().Time();
  // Further components on the same engine are only counted, so the binding lasts until the last of
  // them is destroyed.
  if (_clock == &clock) {
    ++_clockUsers;
    return;
  }
  _clock = &clock;
  _clockUsers = 1;
  clock.SetTimeScale(_scale);
}

void TheTime::OnFirstFrame() {
  if (TargetFrameRate > 0) GetEngine().Time().SetTargetFrameRate(TargetFrameRate);
}

void TheTime::OnAfterUpdate() {
  const platform::core::Time& clock = GetEngine().Time();
  const float dt = clock.DeltaTime();
  float s = clock.TimeScale();
  // At scale 0 the division below would be 0 / 0; with the smallest positive float a dt of 0 gives
  // 0 and is published as it is.
  if (s == 0) s = std::numeric_limits<float>::denorm_min();
  // The limit applies to the real duration: at scale 0.5 a dt of 0.05 means 0.1 real seconds, so
  // 0.5 * 0.0333 = 0.01665 is published.
  _deltaTime = (dt / s > MAX_DELTA_TIME || dt < 0) ? s * DEFAULT_DELTA_TIME : dt;
  _unscaledDeltaTime = UnscaledDeltaTimeOf(clock);
}

float TheTime::UnscaledDeltaTimeOf(const platform::core::Time& clock) {
  const float udt = clock.UnscaledDeltaTime();
  return (udt > MAX_DELTA_TIME || udt < 0) ? DEFAULT_DELTA_TIME : udt;
}

void TheTime::OnDestroy() {
  // A component whose engine is not the bound one leaves the count alone.
  if (_clock == &GetEngine().Time() && --_clockUsers == 0) _clock = nullptr;
}

}  // namespace Quendrix::Core
