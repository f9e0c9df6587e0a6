/*
 * Holds a list of rigid bodies and applies one operation to all of it, either handing over motion
 * or freezing. GetBodies replaces the list, so bodies added to the hierarchy later are missed
 * until it runs again.
 */
#include "Scripts/DismemberDoll/DollRigidBodies.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::DismemberDoll {

void DollRigidBodies::GetBodies() {
  _bodies.clear();
  Object().GetComponentsInChildren(_bodies, true);
}

// A null body changes nothing; kinematic bodies in the list are skipped.
void DollRigidBodies::TransferMomentum(const platform::physics::RigidBody* body) {
  if (!body) return;
  const platform::core::Vec3 velocity = body->Velocity();
  const platform::core::Vec3 angular = body->AngularVelocity();
  for (platform::physics::RigidBody* b : _bodies) {
    if (b->IsKinematic()) continue;
    b->SetVelocity(velocity);
    b->SetAngularVelocity(angular);
  }
}

void DollRigidBodies::ResetBodies() {
  for (platform::physics::RigidBody* b : _bodies) b->SetKinematic(true);
}

}  // namespace Quendrix::DismemberDoll
