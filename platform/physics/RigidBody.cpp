/*
 * Turns the settings and calls of a body component into state of a Bullet rigid body. Setters
 * store the value first and push it to Bullet only while the body has a world, so settings_ stays
 * the source for mass, gravity and kind. Forces go straight to Bullet and are dropped for a
 * kinematic body or one without a world. Poses set here go to the transform first and are then
 * copied into the simulated body.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/PhysicsInternals.h"

namespace platform::physics {

namespace {
// Bullet takes mass 0 as immovable, so a dynamic body needs a positive floor; a mass of 0 or -3
// becomes this value.
constexpr float kMinMass = 1e-7f;
}

RigidBody::RigidBody(const RigidBodySettings& settings) : settings_(settings) {
  if (settings_.mass < kMinMass) settings_.mass = kMinMass;
  if (settings_.drag < 0) settings_.drag = 0;
  if (settings_.angularDrag < 0) settings_.angularDrag = 0;
}

RigidBody::~RigidBody() {
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::OnEnable() {
  if (auto* world = GetEngine().Get<PhysicsWorld>()) world->AddBody(*this);
}

void RigidBody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void RigidBody::ApplyMassAndFlags() {
  // Read before setMassProps, which edits the static flag itself; writing these flags back
  // afterwards keeps a massless kinematic body from also counting as static.
  int flags =
      body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (settings_.isKinematic) {
    body_->setMassProps(0, btVector3(0, 0, 0));
    body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // One non-zero component is enough to override the colliders: (0, 2, 0) is used as given, and
    // Bullet then lets no torque turn the body about x or z.
    if (settings_.inertia != core::Vec3(0)) {
      inertia = ToBt(settings_.inertia);
    } else if (colliders_.empty()) {
      // 2/5 * m * r^2 with r = 0.5 gives 0.1 * m, so mass 2 gets 0.2 on each axis.
      const float i = 0.1f * settings_.mass;  // a solid ball of radius 0.5
      inertia.setValue(i, i, i);
    } else {
      body_->getCollisionShape()->calculateLocalInertia(settings_.mass, inertia);
    }
    body_->setMassProps(settings_.mass, inertia);
    body_->setCollisionFlags(flags);
    // Forced, because setActivationState would leave the DISABLE_DEACTIVATION of an earlier
    // kinematic phase in place and the body could never sleep.
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  body_->updateInertiaTensor();
  const bool gravity = settings_.useGravity && !settings_.isKinematic;
  int bodyFlags = body_->getFlags();
  // The flag keeps Bullet from handing the world's gravity to this body when it is added or when
  // that gravity changes.
  body_->setFlags(gravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
  // Has to follow setMassProps, since Bullet stores gravity as a force scaled by the current mass.
  body_->setGravity(gravity && world_ ? ToBt(world_->Gravity()) : btVector3(0, 0, 0));
}

void RigidBody::PullPose() {
  const scene::Transform& t = GetTransform();
  const btTransform pose = ToBt(t.Position(), t.Rotation()) * PhysicsInternals::ShapeOffset(*this);
  body_->setWorldTransform(pose);
  // A kinematic body keeps its previous pose here, from which Bullet derives its velocity: 0.1 m
  // in a step of 1/60 s reads as 6 m/s. A dynamic body is teleported, so both poses must match.
  if (!settings_.isKinematic) body_->setInterpolationWorldTransform(pose);
  syncedVersion_ = t.Version();
  // Equal serials mark the current pose as coming from the transform, until poseSerial_ is raised
  // again.
  pullSerial_ = ++poseSerial_;
}

void RigidBody::SetMass(float mass) {
  settings_.mass = mass < kMinMass ? kMinMass : mass;
  if (world_) ApplyMassAndFlags();
}

void RigidBody::SetUseGravity(bool useGravity) {
  settings_.useGravity = useGravity;
  if (world_) ApplyMassAndFlags();
}

void RigidBody::SetKinematic(bool isKinematic) {
  if (settings_.isKinematic == isKinematic) return;
  settings_.isKinematic = isKinematic;
  if (world_) world_->RefreshBody(*this);
}

core::Vec3 RigidBody::Velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : core::Vec3(0); }
core::Vec3 RigidBody::AngularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : core::Vec3(0); }

core::Vec3 RigidBody::WorldCenterOfMass() const {
  const scene::Transform& t = GetTransform();
  // With shapePosition_ (0, 1, 0), a transform at (2, 0, 0) turned 90 degrees about z gives (1, 0,
  // 0).
  return t.Position() + t.Rotation() * shapePosition_;
}

void RigidBody::SetVelocity(const core::Vec3& velocity) {
  if (!body_ || settings_.isKinematic) return;
  body_->setLinearVelocity(ToBt(velocity));
  body_->activate(true);
}

void RigidBody::SetAngularVelocity(const core::Vec3& velocity) {
  if (!body_ || settings_.isKinematic) return;
  body_->setAngularVelocity(ToBt(velocity));
  body_->activate(true);
}

// For mass 2 and a force of 6, Force accelerates by 3 and Acceleration by 6, during the step;
// Impulse adds 3 m/s and VelocityChange 6 m/s at once.
void RigidBody::AddForce(const core::Vec3& force, ForceMode mode) {
  if (!world_ || settings_.isKinematic) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      body_->applyCentralForce(f * settings_.mass);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      body_->applyCentralImpulse(f * settings_.mass);
      break;
  }
  body_->activate(true);
}

void RigidBody::AddForceAtPosition(const core::Vec3& force, const core::Vec3& position, ForceMode mode) {
  if (!world_ || settings_.isKinematic) return;
  const btVector3 f = ToBt(force);
  // Bullet wants the offset from the centre of mass: arm (0, 1, 0) with force (2, 0, 0) adds
  // torque (0, 0, -2).
  const btVector3 arm = ToBt(position) - body_->getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      body_->applyForce(f, arm);
      break;
    case ForceMode::Acceleration:
      body_->applyForce(f * settings_.mass, arm);
      break;
    case ForceMode::Impulse:
      body_->applyImpulse(f, arm);
      break;
    case ForceMode::VelocityChange:
      body_->applyImpulse(f * settings_.mass, arm);
      break;
  }
  body_->activate(true);
}

void RigidBody::AddTorque(const core::Vec3& torque, ForceMode mode) {
  if (!world_ || settings_.isKinematic) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body_->applyTorque(t);
      break;
    case ForceMode::Impulse:
      body_->applyTorqueImpulse(t);
      break;
    // Per unit of inertia: the torque that gives this angular acceleration or change.
    case ForceMode::Acceleration: {
      const btMatrix3x3& r = body_->getWorldTransform().getBasis();
      // Inertia is per body axis, so the vector is turned into the body's frame, scaled and turned
      // back. Unrotated, inertia 2 about y and a wanted 4 give torque 8.
      body_->applyTorque(r * (body_->getLocalInertia() * (r.transpose() * t)));
      break;
    }
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t);
      break;
  }
  body_->activate(true);
}

void RigidBody::Sleep() {
  if (body_ && !settings_.isKinematic) {
    // Cleared so that the old motion does not resume on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
  }
}

void RigidBody::WakeUp() {
  if (body_ && !settings_.isKinematic) body_->activate(true);
}

bool RigidBody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

core::Vec3 RigidBody::Position() const {
  if (!body_ || !world_) return GetTransform().Position();
  core::Vec3 position;
  core::Quat rotation;
  PhysicsInternals::TransformPose(*this, position, rotation);
  return position;
}

core::Quat RigidBody::Rotation() const {
  if (!body_ || !world_) return GetTransform().Rotation();
  core::Vec3 position;
  core::Quat rotation;
  PhysicsInternals::TransformPose(*this, position, rotation);
  return rotation;
}

void RigidBody::SetPosition(const core::Vec3& position) {
  GetTransform().SetPosition(position);
  // PullPose reads the transform, so it must come after the write; a dynamic body keeps its
  // velocity.
  if (world_) PullPose();
}

void RigidBody::SetRotation(const core::Quat& rotation) {
  GetTransform().SetRotation(rotation);
  if (world_) PullPose();
}

}  // namespace platform::physics
