#pragma once
#include "Scripts/DismemberDoll/JointCaches/JointLimitCache.h"
#include "Scripts/DismemberDoll/JointCaches/JointLimitSpringCache.h"
#include "platform/physics/CharacterJoint.h"

namespace platform::scene {
class SceneObject;
}

namespace Quendrix::DismemberDoll {

// Every property of one ragdoll joint and the object that carried it, so
// that a joint destroyed when a part pops can be rebuilt on reset.
class JointCache {
 public:
  using CharacterJoint = platform::physics::CharacterJoint;

  // Records `joint`; nothing for none.
  void Cache(const CharacterJoint* joint);
  // Writes the record into `joint`.
  void Restore(CharacterJoint& joint) const;
  // Writes the record into the joint on the recorded object, adding one when
  // it has none, and switches it on; none when the object is gone.
  CharacterJoint* Restore() const;

  platform::physics::RigidBody* connectedBody = nullptr;
  platform::core::Vec3 axis{0, 0, 0};
  platform::core::Vec3 anchor{0, 0, 0};
  platform::core::Vec3 connectedAnchor{0, 0, 0};
  bool autoConfigureConnectedAnchor = false;
  float breakForce = 0;
  float breakTorque = 0;
  bool enableCollision = false;
  bool enablePreprocessing = false;
  float massScale = 1;
  float connectedMassScale = 1;
  bool enableProjection = false;
  JointLimitCache highTwistLimt;
  JointLimitCache lowTwistLimt;
  float projectionAngle = 0;
  float projectionDistance = 0;
  JointLimitCache swing1Limit;
  JointLimitCache swing2Limit;
  platform::core::Vec3 swingAxis{0, 0, 0};
  JointLimitSpringCache swingLimitSpring;
  JointLimitSpringCache twistLimitSpring;
  platform::scene::SceneObject* _gameObject = nullptr;
};

}  // namespace Quendrix::DismemberDoll
