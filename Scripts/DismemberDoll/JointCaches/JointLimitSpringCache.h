#pragma once
#include "platform/physics/CharacterJoint.h"

namespace Quendrix::DismemberDoll {

// The values of one joint limit spring, kept to rebuild the spring later.
struct JointLimitSpringCache {
  void Cache(const platform::physics::JointLimitSpring& source) {
    spring = source.spring;
    damper = source.damper;
  }
  platform::physics::JointLimitSpring Restore() const { return {spring, damper}; }

  float spring = 0;
  float damper = 0;
};

}  // namespace Quendrix::DismemberDoll
