#pragma once
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"
#include "platform/scene/Transform.h"

namespace Quendrix::TransformTools {

// Spins its object at constant angular speeds (degrees per second about each
// axis) in its own or in world space.
class Rotator : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { OFF = 0, ON = 1 };

  platform::core::Vec3 Speed{0, 0, 0};
  platform::core::Vec3 StartRotation{0, 0, 0};
  bool UnscaledTime = false;
  platform::scene::Space RelativeSpace = platform::scene::Space::Self;

  void Go() { _go = true; }
  void Stop() { _stop = true; }
  void ResetAngle() { _reset = true; }
  // Euler angles := StartRotation, local in self space, world otherwise.
  void ResetRotation();
  // One frame of spin: Speed * dt about the axes of RelativeSpace.
  void SetRotation();

  STATE State() const { return _state; }

  void OnUpdate() override;

 private:
  STATE _state = STATE::OFF;
  bool _go = false;
  bool _stop = false;
  bool _reset = false;
};

}  // namespace Quendrix::TransformTools
