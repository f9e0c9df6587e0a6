#pragma once
// Relays colliders entering and leaving the trigger colliders of its scene
// object to subscribers in code, with the other collider.
#include "platform/core/CallbackList.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Collisions {

class TriggerCatcher : public platform::scene::SceneComponent {
 public:
  platform::core::CallbackList<void(platform::physics::Collider&)> OnEnter;
  platform::core::CallbackList<void(platform::physics::Collider&)> OnExit;

  void OnTriggerEnter(platform::physics::Collider& other) override;
  void OnTriggerExit(platform::physics::Collider& other) override;
};

}  // namespace Quendrix::Collisions
