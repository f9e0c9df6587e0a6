/*
 * Connects a joint component to the physics world and records changes to its settings. The world
 * tracks the joint from creation and acts on it while enabled. Setters that go through Change only
 * mark the joint dirty, and the constraint is rebuilt on the next step.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace platform::physics {

CharacterJoint::CharacterJoint(const CharacterJointSettings& settings) : settings_(settings) {}

CharacterJoint::~CharacterJoint() {
  if (world_) world_->RemoveJoint(*this);
  if (tracker_) tracker_->UntrackJoint(*this);
}

void CharacterJoint::OnCreate() {
  if (auto* world = GetEngine().Get<PhysicsWorld>()) world->TrackJoint(*this);
}

void CharacterJoint::OnDestroy() {
  if (tracker_) tracker_->UntrackJoint(*this);
}

void CharacterJoint::OnEnable() {
  if (auto* world = GetEngine().Get<PhysicsWorld>()) world->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

void CharacterJoint::SetSettings(const CharacterJointSettings& settings) { Change() = settings; }

void CharacterJoint::SetConnectedBody(RigidBody* body) { Change().connectedBody = body; }

void CharacterJoint::RebuildFromTransforms() {
  // Called only for its dirty mark; no setting is written.
  Change();
  for (RigidBody* body : {Object().GetComponent<RigidBody>(), settings_.connectedBody}) {
    // An equal version means the transform has not moved since the last sync, so the body keeps
    // its simulated pose.
    if (!body || !body->world_ || body->GetTransform().Version() == body->syncedVersion_) continue;
    body->PullPose();
    if (!body->settings_.isKinematic) body->body_->activate(true);
  }
}

float CharacterJoint::AnchorSeparation() const {
  // A dirty joint reports 0, since its constraint still reflects the old settings.
  return IsActive() && !dirty_ ? float(PhysicsInternals::AnchorGap(*this).length()) : 0.0f;
}

CharacterJointSettings& CharacterJoint::Change() {
  dirty_ = true;
  return settings_;
}

}  // namespace platform::physics
