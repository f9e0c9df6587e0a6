#include "Scripts/DismemberDoll/DollRigidBodies.h"

#include "platform/core/Math.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::DismemberDoll {

void DollRigidBodies::GetBodies() {
  _bodies.clear();
  Object().GetComponentsInChildren(_bodies, true);
}

void DollRigidBodies::TransferMomentum(const platform::physics::RigidBody* body) {
  if (!body) return;
  // One velocity for every body would set each limb spinning about its own
  // centre while they all move as one, pulling every joint apart at the spin
  // times the distance between the limbs.
  float mass = 0;
  platform::core::Vec3 center(0);
  for (const platform::physics::RigidBody* b : _bodies) {
    if (b->IsKinematic()) continue;
    mass += b->Mass();
    center += b->Mass() * b->WorldCenterOfMass();
  }
  if (mass <= 0) return;
  center /= mass;
  const platform::core::Vec3 velocity = body->Velocity();
  const platform::core::Vec3 angular = body->AngularVelocity();
  for (platform::physics::RigidBody* b : _bodies) {
    if (b->IsKinematic()) continue;
    b->SetVelocity(velocity + platform::core::Cross(angular, b->WorldCenterOfMass() - center));
    b->SetAngularVelocity(angular);
  }
}

void DollRigidBodies::ResetBodies() {
  for (platform::physics::RigidBody* b : _bodies) b->SetKinematic(true);
}

}  // namespace Quendrix::DismemberDoll
