#pragma once
#include "platform/core/Math.h"

namespace platform::scene {
class Transform;
}

namespace Quendrix::TransformTools {

// Slides a transform's local position from a start to a target at a constant
// per-axis speed (the UI slide-ins). It keeps its own record of the position
// and never reads the transform back.
class TransformMover {
 public:
  using Vec3 = platform::core::Vec3;

  // A travel time of 0 or less arrives on the first Move. Nothing moves yet.
  void Setup(platform::scene::Transform* transform, const Vec3& startPos, const Vec3& targetPos,
             float travelTimeInSeconds);
  void SnapToStart();
  void SnapToEnd();
  // One frame of travel; true once arrived (the transform is then on the target).
  bool Move(bool ignoreTimeScale);

  const Vec3& CurrentPos() const { return _currentPos; }

 private:
  void Place();

  platform::scene::Transform* _transform = nullptr;
  Vec3 _startPos{0, 0, 0};
  Vec3 _targetPos{0, 0, 0};
  Vec3 _speed{0, 0, 0};
  Vec3 _currentPos{0, 0, 0};
};

}  // namespace Quendrix::TransformTools
