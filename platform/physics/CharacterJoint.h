#pragma once
// A ragdoll joint: ties the body on its own object to `connectedBody` (or to
// the world when none) at `anchor` (own local space) and `connectedAnchor`
// (the connected body's local space). Twist is the rotation about `axis`,
// limited to [lowTwistLimit, highTwistLimit] degrees; swing 1 is the rotation
// about `swingAxis`, swing 2 about axis x swingAxis, each limited to
// +-its limit in degrees. The angles are measured from the pose the two
// bodies had when the joint was (re)built, which is the first physics step
// after it was added or changed.
//
// Solver mapping (a cone-twist constraint): the constraint frame's X is
// `axis`, Z is `swingAxis` (made orthogonal), so swing 1 and swing 2 are the
// cone's spans about Z and Y. The asymmetric twist range is centred by turning
// the own frame about X by (low + high) / 2 and limiting the twist to half the
// range. A swing limit under 3 degrees is held at 3 unless both are, which
// locks the swing. A limit spring with spring > 0 softens the limits (softness 0.8,
// bias reduced by damper / (damper + spring)); bounciness and contactDistance
// are kept for whoever reads them back, the solver's limits do not bounce.
// breakForce and breakTorque are compared with the force and torque the joint
// applied in a step: over either, the joint breaks and its component is
// destroyed. The solver closes 80 % of the gap between the two anchors a
// step. Projection moves this body back to `projectionDistance` of its anchor
// when the joint stretched further after a step; along a chain of projecting
// joints every body ends within its distance, whatever order the joints were
// switched on in (projectionAngle is kept only).
// enableCollision lets the two joined bodies collide with each other.
// massScale, connectedMassScale and enablePreprocessing are kept only.
#include <limits>
#include <memory>

#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneComponent.h"

class btConeTwistConstraint;
struct btJointFeedback;

namespace platform::physics {

class PhysicsWorld;
struct PhysicsInternals;

// One limit of a joint, in degrees.
struct JointLimit {
  float limit = 0;
  float bounciness = 0;
  float contactDistance = 0;
};

// The spring that softens a joint's limits.
struct JointLimitSpring {
  float spring = 0;
  float damper = 0;
};

struct CharacterJointSettings {
  RigidBody* connectedBody = nullptr;
  core::Vec3 anchor{0, 0, 0};
  core::Vec3 connectedAnchor{0, 0, 0};
  bool autoConfigureConnectedAnchor = true;  // connectedAnchor follows anchor when the joint is built
  core::Vec3 axis{1, 0, 0};
  core::Vec3 swingAxis{0, 1, 0};
  JointLimit lowTwistLimit{-20, 0, 0};
  JointLimit highTwistLimit{70, 0, 0};
  JointLimit swing1Limit{40, 0, 0};
  JointLimit swing2Limit{40, 0, 0};
  JointLimitSpring twistLimitSpring{};
  JointLimitSpring swingLimitSpring{};
  bool enableProjection = false;
  float projectionDistance = 0.1f;
  float projectionAngle = 180.0f;
  float breakForce = std::numeric_limits<float>::infinity();
  float breakTorque = std::numeric_limits<float>::infinity();
  bool enableCollision = false;
  bool enablePreprocessing = true;
  float massScale = 1.0f;
  float connectedMassScale = 1.0f;
};

class CharacterJoint : public scene::SceneComponent {
 public:
  explicit CharacterJoint(const CharacterJointSettings& settings = {});
  ~CharacterJoint() override;

  // All properties at once; setting them rebuilds the joint on the next step.
  const CharacterJointSettings& Settings() const { return settings_; }
  void SetSettings(const CharacterJointSettings& settings);

  RigidBody* ConnectedBody() const { return settings_.connectedBody; }
  void SetConnectedBody(RigidBody* body);
  const core::Vec3& Anchor() const { return settings_.anchor; }
  void SetAnchor(const core::Vec3& v) { Change().anchor = v; }
  const core::Vec3& ConnectedAnchor() const { return settings_.connectedAnchor; }
  void SetConnectedAnchor(const core::Vec3& v) { Change().connectedAnchor = v; }
  bool AutoConfigureConnectedAnchor() const { return settings_.autoConfigureConnectedAnchor; }
  void SetAutoConfigureConnectedAnchor(bool v) { Change().autoConfigureConnectedAnchor = v; }
  const core::Vec3& Axis() const { return settings_.axis; }
  void SetAxis(const core::Vec3& v) { Change().axis = v; }
  const core::Vec3& SwingAxis() const { return settings_.swingAxis; }
  void SetSwingAxis(const core::Vec3& v) { Change().swingAxis = v; }
  const JointLimit& LowTwistLimit() const { return settings_.lowTwistLimit; }
  void SetLowTwistLimit(const JointLimit& v) { Change().lowTwistLimit = v; }
  const JointLimit& HighTwistLimit() const { return settings_.highTwistLimit; }
  void SetHighTwistLimit(const JointLimit& v) { Change().highTwistLimit = v; }
  const JointLimit& Swing1Limit() const { return settings_.swing1Limit; }
  void SetSwing1Limit(const JointLimit& v) { Change().swing1Limit = v; }
  const JointLimit& Swing2Limit() const { return settings_.swing2Limit; }
  void SetSwing2Limit(const JointLimit& v) { Change().swing2Limit = v; }
  const JointLimitSpring& TwistLimitSpring() const { return settings_.twistLimitSpring; }
  void SetTwistLimitSpring(const JointLimitSpring& v) { Change().twistLimitSpring = v; }
  const JointLimitSpring& SwingLimitSpring() const { return settings_.swingLimitSpring; }
  void SetSwingLimitSpring(const JointLimitSpring& v) { Change().swingLimitSpring = v; }
  bool EnableProjection() const { return settings_.enableProjection; }
  void SetEnableProjection(bool v) { Change().enableProjection = v; }
  float ProjectionDistance() const { return settings_.projectionDistance; }
  void SetProjectionDistance(float v) { Change().projectionDistance = v; }
  float ProjectionAngle() const { return settings_.projectionAngle; }
  void SetProjectionAngle(float v) { Change().projectionAngle = v; }
  float BreakForce() const { return settings_.breakForce; }
  void SetBreakForce(float v) { Change().breakForce = v; }
  float BreakTorque() const { return settings_.breakTorque; }
  void SetBreakTorque(float v) { Change().breakTorque = v; }
  bool EnableCollision() const { return settings_.enableCollision; }
  void SetEnableCollision(bool v) { Change().enableCollision = v; }
  bool EnablePreprocessing() const { return settings_.enablePreprocessing; }
  void SetEnablePreprocessing(bool v) { settings_.enablePreprocessing = v; }
  float MassScale() const { return settings_.massScale; }
  void SetMassScale(float v) { settings_.massScale = v; }
  float ConnectedMassScale() const { return settings_.connectedMassScale; }
  void SetConnectedMassScale(float v) { settings_.connectedMassScale = v; }

  // True while the joint acts on its bodies.
  bool IsActive() const { return builtBody_ != nullptr; }
  // How far apart the joint's two anchor points are in world space (m), where
  // the last step left its bodies: the joint's error. 0 while it is not
  // active or waits to be rebuilt.
  float AnchorSeparation() const;

  // Rebuilds the joint on the next step from the pose its bodies have now: a
  // body moved by its transform since the last step (a ragdoll put back in
  // its rest pose) takes that pose at once, so the joint is measured from it
  // and not from where the last step left the body.
  void RebuildFromTransforms();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsInternals;

  CharacterJointSettings& Change();

  CharacterJointSettings settings_;
  PhysicsWorld* world_ = nullptr;                      // while enabled
  PhysicsWorld* tracker_ = nullptr;                    // from creation to destruction
  std::unique_ptr<btConeTwistConstraint> constraint_;  // kept while switched off, rebuilt in place
  std::unique_ptr<btJointFeedback> feedback_;          // filled in by the solver for a joint that can break
  bool breakable_ = false;
  RigidBody* builtBody_ = nullptr;  // the bodies the constraint was built between
  RigidBody* builtConnected_ = nullptr;
  bool dirty_ = true;
};

}  // namespace platform::physics
