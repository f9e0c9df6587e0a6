#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsInternals.h"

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

CharacterJointSettings& CharacterJoint::Change() {
  dirty_ = true;
  return settings_;
}

}  // namespace platform::physics
