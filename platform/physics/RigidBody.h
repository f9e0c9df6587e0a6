#pragma once
// A simulated body. Colliders on its object and on child objects (down to the
// next body) compound into its shape. A dynamic body is moved by the world and
// writes its pose into its transform after each step; a pose set on the
// transform from outside teleports it. A kinematic body follows its transform
// and pushes dynamic bodies but is not pushed; forces do nothing to it.
// Contacts between bodies are filtered by the layer of the body's object,
// casts by the layer of each collider's own object.
// Units: kg, m, s; angular velocity in radians per second.
#include <memory>
#include <vector>

#include "platform/physics/ObjectSlots.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneComponent.h"

class btRigidBody;
class btCompoundShape;

namespace platform::physics {

class PhysicsWorld;
struct PhysicsInternals;
class CharacterJoint;

struct RigidBodySettings {
  float mass = 1.0f;
  float drag = 0.0f;          // linear velocity loses drag * dt of itself per second
  float angularDrag = 0.05f;  // the same for angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  // Principal moments of inertia (kg m^2) about the centre of mass, along the
  // body's own axes; zero leaves them to the body's colliders.
  core::Vec3 inertia{0, 0, 0};
};

class alignas(64) RigidBody : public scene::SceneComponent {
 public:
  explicit RigidBody(const RigidBodySettings& settings = {});
  ~RigidBody() override;

  float Mass() const { return settings_.mass; }
  void SetMass(float mass);
  float Drag() const { return settings_.drag; }
  void SetDrag(float drag) { settings_.drag = drag < 0 ? 0 : drag; }
  float AngularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float drag) { settings_.angularDrag = drag < 0 ? 0 : drag; }
  bool UseGravity() const { return settings_.useGravity; }
  void SetUseGravity(bool useGravity);
  bool IsKinematic() const { return settings_.isKinematic; }
  void SetKinematic(bool isKinematic);

  // Velocities of a dynamic body; a kinematic one reports the motion of its
  // last step and ignores writes.
  core::Vec3 Velocity() const;
  void SetVelocity(const core::Vec3& velocity);
  core::Vec3 AngularVelocity() const;
  void SetAngularVelocity(const core::Vec3& velocity);
  // The centre of mass in world space, where the transform puts the body's shape.
  core::Vec3 WorldCenterOfMass() const;

  void AddForce(const core::Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const core::Vec3& force, const core::Vec3& position, ForceMode mode = ForceMode::Force);
  void AddTorque(const core::Vec3& torque, ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // World pose of the body; setting it moves the transform too.
  core::Vec3 Position() const;
  void SetPosition(const core::Vec3& position);
  core::Quat Rotation() const;
  void SetRotation(const core::Quat& rotation);

  // True while the body takes part in the simulation.
  bool InWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsInternals;
  friend class CharacterJoint;

  void ApplyMassAndFlags();
  void PullPose();  // body pose := transform pose

  // What every step reads first, within two cache lines from the start.
  RigidBodySettings settings_;
  SlotPtr<btRigidBody> body_;  // in its first world's slots
  bool shapeDirty_ = true;
  uint32_t syncedVersion_ = 0;  // transform version when body and transform last agreed
  uint64_t poseSerial_ = 0;     // counts the simulated pose's changes, by a step or from the transform
  uint64_t pullSerial_ = 0;     // poseSerial_ when the pose last came from the transform
  int depth_ = 0;               // hierarchy depth, parents write their pose first
  core::Vec3 stepStartVelocity_{0, 0, 0};
  // Where the simulated body sits in the transform's frame: a lone collider's
  // own pose (so no compound is needed), else the transform's origin.
  core::Vec3 shapePosition_{0, 0, 0};
  core::Quat shapeRotation_{1, 0, 0, 0};
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Collider*> colliders_;  // compound children, in child order
};

}  // namespace platform::physics
