#pragma once
#include "Quendrix/Scripts/Variables/References/TransformReference.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace Hacklands {

// Moves its object in a straight line from where it started to a destination
// transform (followed if it moves), at _speed journeys per second of game
// time, and goes once it is within 0.1 of the destination: an instance made
// by Scene::Reuse is parked for the next use, any other is destroyed.
class FloatTo : public platform::scene::SceneComponent {
 public:
  static constexpr float ARRIVAL_DISTANCE = 0.1f;

  Quendrix::Variables::TransformReference _floatTarget;
  float _speed = 1;  // journeys per second of game time
  platform::core::Vec3 _startPos{0, 0, 0};
  float _percentage = 0;

  void OnEnable() override;
  void OnUpdate() override;
};

}  // namespace Hacklands
