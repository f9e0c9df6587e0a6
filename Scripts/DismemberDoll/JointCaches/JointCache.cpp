/*
 * Copies a character joint's settings into plain values and writes them back, into a given joint
 * or into the one on the recorded object. Cache has to run while the joint still exists. The
 * Restore without arguments finds or adds the joint, leaves the property writes to the other
 * overload, then enables the joint and rebuilds it from the current transforms.
 */
#include "Scripts/DismemberDoll/JointCaches/JointCache.h"

#include "platform/scene/SceneObject.h"

namespace Quendrix::DismemberDoll {

// A null joint leaves any earlier record as it was.
void JointCache::Cache(const CharacterJoint* joint) {
  if (!joint) return;
  // The owner is remembered rather than the joint, because the joint component may be destroyed
  // while its object lives on.
  _gameObject = &joint->Object();
  connectedBody = joint->ConnectedBody();
  axis = joint->Axis();
  anchor = joint->Anchor();
  connectedAnchor = joint->ConnectedAnchor();
  autoConfigureConnectedAnchor = joint->AutoConfigureConnectedAnchor();
  breakForce = joint->BreakForce();
  breakTorque = joint->BreakTorque();
  enableCollision = joint->EnableCollision();
  enablePreprocessing = joint->EnablePreprocessing();
  massScale = joint->MassScale();
  connectedMassScale = joint->ConnectedMassScale();
  enableProjection = joint->EnableProjection();
  highTwistLimt.Cache(joint->HighTwistLimit());
  lowTwistLimt.Cache(joint->LowTwistLimit());
  projectionAngle = joint->ProjectionAngle();
  projectionDistance = joint->ProjectionDistance();
  swing1Limit.Cache(joint->Swing1Limit());
  swing2Limit.Cache(joint->Swing2Limit());
  swingAxis = joint->SwingAxis();
  swingLimitSpring.Cache(joint->SwingLimitSpring());
  twistLimitSpring.Cache(joint->TwistLimitSpring());
}

// Mirrors Cache property by property: one added there needs its setter here too, or a rebuilt
// joint keeps the default for it.
void JointCache::Restore(CharacterJoint& joint) const {
  // Reconnects a popped joint as well, since PopPart::DestroyJoint sets its connected body to
  // null.
  joint.SetConnectedBody(connectedBody);
  joint.SetAxis(axis);
  joint.SetAnchor(anchor);
  joint.SetConnectedAnchor(connectedAnchor);
  joint.SetAutoConfigureConnectedAnchor(autoConfigureConnectedAnchor);
  joint.SetBreakForce(breakForce);
  joint.SetBreakTorque(breakTorque);
  joint.SetEnableCollision(enableCollision);
  joint.SetEnablePreprocessing(enablePreprocessing);
  joint.SetMassScale(massScale);
  joint.SetConnectedMassScale(connectedMassScale);
  joint.SetEnableProjection(enableProjection);
  joint.SetHighTwistLimit(highTwistLimt.Restore());
  joint.SetLowTwistLimit(lowTwistLimt.Restore());
  joint.SetProjectionAngle(projectionAngle);
  joint.SetProjectionDistance(projectionDistance);
  joint.SetSwing1Limit(swing1Limit.Restore());
  joint.SetSwing2Limit(swing2Limit.Restore());
  joint.SetSwingAxis(swingAxis);
  joint.SetSwingLimitSpring(swingLimitSpring.Restore());
  joint.SetTwistLimitSpring(twistLimitSpring.Restore());
}

// The transforms must be back in their rest pose before this call, because the rebuild at the end
// measures them as they are. A record that was never filled has no object and gives nullptr too.
JointCache::CharacterJoint* JointCache::Restore() const {
  if (!_gameObject || _gameObject->IsDestroyed()) return nullptr;
  CharacterJoint* joint = _gameObject->GetComponent<CharacterJoint>();
  if (!joint) joint = &_gameObject->AddComponent<CharacterJoint>();
  Restore(*joint);
  joint->SetEnabled(true);  // a popped part's joint was only switched off
  // Measured from the pose just restored, not from where the bodies flew to.
  joint->RebuildFromTransforms();
  return joint;
}

}  // namespace Quendrix::DismemberDoll
