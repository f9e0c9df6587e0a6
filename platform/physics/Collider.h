#pragma once
// Base of the collision shapes. A collider on an object with a rigid body, or
// under one in the hierarchy, is part of that body (its shapes compound into
// it); a collider with no body above it is static and follows its transform
// when moved. A trigger reports objects entering and leaving it instead of
// colliding. Disabling the component, or deactivating its object, takes it
// out of the world; a trigger it was in, or that was in it, reports the exit
// at once. The shape takes the object's lossy scale when it is enabled or one
// of its dimensions is set.
#include <memory>

#include "platform/physics/ObjectSlots.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneComponent.h"

class btCollisionShape;
class btCollisionObject;

namespace platform::physics {

class PhysicsWorld;
struct PhysicsInternals;

class alignas(64) Collider : public scene::SceneComponent {
 public:
  ~Collider() override;

  // Offset of the shape in the object's local space.
  const core::Vec3& Center() const { return center_; }
  void SetCenter(const core::Vec3& center);
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger);

  // The body this collider belongs to, or none for a static collider.
  RigidBody* AttachedRigidbody() const { return body_; }
  // True while the collider takes part in the simulation and in casts.
  bool InWorld() const { return world_ != nullptr; }
  // Colliders are numbered in the order they were made. Physics names its
  // trigger pairs by these numbers, never by address, so that a run delivers
  // its trigger callbacks in the same order wherever its objects sit in memory.
  uint64_t Serial() const { return serial_; }

  // One made switched off, or on an inactive object, has its object parked in
  // the world at once, while its scene is built, so that switching it on in
  // play (the gun's collider, say) finds its place in the broadphase ready
  // instead of making one.
  void OnCreate() override;
  void OnBuiltInactive() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider(const core::Vec3& center, bool isTrigger);
  // The shape for an object of this lossy scale, centred at the origin, made in `slots`.
  virtual SlotPtr<btCollisionShape> MakeShape(const core::Vec3& scale,
                                              const std::shared_ptr<ObjectSlots>& slots) const = 0;
  // Rebuilds the shape after a change of its dimensions.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct PhysicsInternals;
  friend class RigidBody;

  // What placing a body's trigger reads, within two cache lines from the start.
  // A trigger of a body rides on the simulated body: its pose in the body's
  // frame holds while the transforms between the two keep their local values
  // (their summed local versions) and the body moves only by simulation.
  RigidBody* body_ = nullptr;
  SlotPtr<btCollisionObject> object_;  // own collision object, unless compounded into the body
  uint32_t offsetChain_ = 0;
  bool offsetKnown_ = false;
  bool offsetIdentity_ = false;    // it sits where the body is
  uint64_t offsetPoseSerial_ = 0;  // the body's pose serial when the offset was measured
  uint64_t placedPoseSerial_ = 0;  // ... and when the collision object was last placed
  core::Vec3 offsetPosition_{0, 0, 0};
  core::Mat3 offsetBasis_{1.0f};
  core::Vec3 center_;
  bool isTrigger_;
  uint64_t serial_;
  PhysicsWorld* world_ = nullptr;
  PhysicsWorld* parkedIn_ = nullptr;  // while disabled, the world its object waits in
  SlotPtr<btCollisionShape> shape_;
  core::Vec3 shapeScale_{0, 0, 0};  // the lossy scale shape_ was made for
  bool shapeStale_ = true;          // a dimension changed since shape_ was made
  uint32_t syncedVersion_ = 0;      // transform version the collision object was placed at
};

}  // namespace platform::physics
