#pragma once
// Relays the collisions that begin on its scene object to subscribers in
// code, with the contact as the physics layer reports it.
#include "platform/core/CallbackList.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Collisions {

class CollisionCatcher : public platform::scene::SceneComponent {
 public:
  platform::core::CallbackList<void(const platform::physics::Contact&)> OnEnter;

  void OnContactEnter(const platform::physics::Contact& contact) override;
};

}  // namespace Quendrix::Collisions
