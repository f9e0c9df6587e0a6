#pragma once
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class RigidBody;
}

namespace Quendrix::DismemberDoll {

// Every rigid body of a doll, for handing over a carrier's motion and for
// freezing them all on reset.
class DollRigidBodies : public platform::scene::SceneComponent {
 public:
  // "Get  bodies": every rigid body under this object, inactive ones included.
  void GetBodies();
  // Every dynamic body takes `body`'s velocity and angular velocity.
  void TransferMomentum(const platform::physics::RigidBody* body);
  // Every body becomes kinematic.
  void ResetBodies();

  std::vector<platform::physics::RigidBody*> _bodies;
};

}  // namespace Quendrix::DismemberDoll
