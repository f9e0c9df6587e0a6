#pragma once
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace Hacklands {

// A small damped shake: moves an object off its anchor along a direction by a
// sine of _frequency periods whose amplitude falls to 0 over 1 / _speed
// seconds of game time; at rest the object sits on its anchor.
class Nudge : public platform::scene::SceneComponent {
 public:
  platform::scene::Transform* _anchor = nullptr;
  platform::scene::Transform* _objectToNudge = nullptr;
  float _frequency = 1;  // oscillations over one nudge
  float _amplitude = 1;  // initial displacement in world units
  float _speed = 1;      // nudges per second of game time
  float _percentage = 0;
  platform::core::Vec3 _direction{0, 0, 0};  // not normalised

  void Push(const platform::core::Vec3& direction, float amplitude, float frequency) {
    _frequency = frequency;
    _amplitude = amplitude;
    _percentage = 0;
    _direction = direction;
  }

  void OnUpdate() override;
};

}  // namespace Hacklands
