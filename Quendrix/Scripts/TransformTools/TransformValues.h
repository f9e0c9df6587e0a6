#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Transform.h"

namespace Quendrix::TransformTools {

// A snapshot of a transform's values: position, scale, Euler angles (degrees)
// and rotation, taken either in world space or relative to the parent.
struct TransformValues {
  platform::core::Vec3 Position{0, 0, 0};
  platform::core::Vec3 Scale{1, 1, 1};
  platform::core::Vec3 EulerRotation{0, 0, 0};
  platform::core::Quat Rotation = platform::core::IdentityQuat();

  // World position, accumulated scale, world Euler angles and rotation.
  static TransformValues FromWorld(const platform::scene::Transform& t) {
    return {t.Position(), t.LossyScale(), t.EulerAngles(), t.Rotation()};
  }
  static TransformValues FromLocal(const platform::scene::Transform& t) {
    return {t.LocalPosition(), t.LocalScale(), t.LocalEulerAngles(), t.LocalRotation()};
  }

  bool operator==(const TransformValues&) const = default;
};

}  // namespace Quendrix::TransformTools
