#pragma once
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::TransformTools {

// Turns its object's local rotation smoothly towards random Euler angles
// (degrees) drawn within Min..Max, drawing a new target whenever the read-back
// angles come within 5 degrees of the current one.
class RandomRotate : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { OFF = 0, ON = 1 };

  platform::core::Vec3 StartRotation{0, 0, 0};
  platform::core::Vec3 Min{0, 0, 0};
  platform::core::Vec3 Max{0, 0, 0};
  // Blend factor per second towards the target.
  float Speed = 0;
  bool UnscaledTime = false;

  void Go() { _go = true; }
  void Stop() { _stop = true; }
  void ResetAngle() { _reset = true; }
  void Retarget();

  STATE State() const { return _state; }
  const platform::core::Vec3& CurrentTarget() const { return _target; }

  void OnUpdate() override;

 private:
  void ResetToStart();
  void Turn();

  platform::core::Vec3 _target{0, 0, 0};
  STATE _state = STATE::OFF;
  bool _go = false;
  bool _stop = false;
  bool _reset = false;
};

}  // namespace Quendrix::TransformTools
