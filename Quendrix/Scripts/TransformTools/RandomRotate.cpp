/*
 * Runs a two-state machine that waits or blends the local rotation towards a random target. Go,
 * stop and reset requests are flags read in OnUpdate, at most one acted on per update. Drawing a
 * target on start and again on reset or arrival keeps the motion going until a stop.
 */
#include "Quendrix/Scripts/TransformTools/RandomRotate.h"

#include "Quendrix/Scripts/Core/TheTime.h"
#include "platform/core/Random.h"
#include "platform/scene/Transform.h"

namespace Quendrix::TransformTools {

using platform::core::Quat;
using platform::core::Vec3;

namespace {
constexpr float kCloseEnoughDegrees = 5.0f;
}

void RandomRotate::Retarget() {
  platform::core::Random& random = platform::core::Random::Shared();
  const float x = random.Range(Min.x, Max.x);
  const float y = random.Range(Min.y, Max.y);
  const float z = random.Range(Min.z, Max.z);
  _target = Vec3(x, y, z);
}

void RandomRotate::OnUpdate() {
  switch (_state) {
    case STATE::OFF:
      if (_go) {
        // Clearing both flags drops a stop raised while off; a pending reset stays for a later
        // update.
        _go = _stop = false;
        Retarget();
        _state = STATE::ON;
      } else if (_reset) {
        ResetToStart();
      }
      break;
    case STATE::ON:
      if (_stop) {
        _go = _stop = false;
        _state = STATE::OFF;
      } else if (_reset) {
        ResetToStart();
      } else {
        Turn();
      }
      break;
  }
}

void RandomRotate::ResetToStart() {
  _reset = false;
  GetTransform().SetLocalEulerAngles(StartRotation);
  Retarget();
}

void RandomRotate::Turn() {
  platform::scene::Transform& t = GetTransform();
  const float dt = UnscaledTime ? Core::TheTime::UnscaledDeltaTime() : Core::TheTime::DeltaTime();
  // The clamp prevents overshoot: Speed 4 with dt 0.5 gives 2, cut to 1, which lands on the
  // target.
  const float factor = platform::core::Clamp01(dt * Speed);
  const Quat from = t.LocalRotation();
  Quat to = platform::core::FromEuler(_target);
  // Blend along the shorter way round.
  if (glm::dot(from, to) < 0) to = -to;
  t.SetLocalRotation(glm::normalize(glm::lerp(from, to, factor)));
  if (platform::core::Length(t.LocalEulerAngles() - _target) < kCloseEnoughDegrees) Retarget();
}

}  // namespace Quendrix::TransformTools
