#pragma once
#include "platform/physics/CharacterJoint.h"

namespace Quendrix::DismemberDoll {

// The values of one joint limit, kept to rebuild the limit later.
struct JointLimitCache {
  void Cache(const platform::physics::JointLimit& source) {
    limit = source.limit;
    bounciness = source.bounciness;
    contactDistance = source.contactDistance;
  }
  platform::physics::JointLimit Restore() const { return {limit, bounciness, contactDistance}; }

  float limit = 0;
  float bounciness = 0;
  float contactDistance = 0;
};

}  // namespace Quendrix::DismemberDoll
