#pragma once
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class Transform;
}

namespace Hacklands {

// A damped shake: moves an object off its anchor along a direction by a sine
// whose amplitude falls to zero over 1 / _speed seconds of game time.
class Nudge : public platform::scene::SceneComponent {
 public:
  platform::scene::Transform* _anchor = nullptr;
  platform::scene::Transform* _objectToNudge = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  float _frequency = 1;                      // oscillations over one nudge
  float _amplitude = 1;                      // world units
  float _speed = 1;                          // nudges per second
  float _percentage = 0;                     // progress of the current nudge, 0 .. 1
  platform::core::Vec3 _direction{0, 0, 0};  // displacement direction, not normalised

  void Push(const platform::core::Vec3& direction, float amplitude, float frequency);
  void OnUpdate() override;
};

}  // namespace Hacklands
