#pragma once
#include "platform/core/Math.h"

namespace Quendrix::TransformTools {

// A transform's world and local position and Euler angles (degrees), as recorded for a rest pose.
struct TransformData {
  platform::core::Vec3 Position{0, 0, 0};
  platform::core::Vec3 EulerRotation{0, 0, 0};
  platform::core::Vec3 LocalPosition{0, 0, 0};
  platform::core::Vec3 LocalEulerRotation{0, 0, 0};

  bool operator==(const TransformData&) const = default;
};

}  // namespace Quendrix::TransformTools
