/*
 * Steps a recorded position towards a target and writes it to the transform. Setup must come
 * first, since it fixes the speeds; Move is then called once per frame until it returns true.
 */
#include "Quendrix/Scripts/TransformTools/TransformMover.h"

#include <cmath>
#include <limits>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "platform/scene/Transform.h"

namespace Quendrix::TransformTools {

void TransformMover::Setup(platform::scene::Transform* transform, const Vec3& startPos, const Vec3& targetPos,
                           float travelTimeInSeconds) {
  _transform = transform;
  _startPos = startPos;
  _targetPos = targetPos;
  // Ten units in 2 s give speed 5. Infinite speed makes the distance test in Move fail on each
  // axis, so it arrives at once.
  _speed = travelTimeInSeconds > 0 ? glm::abs(targetPos - startPos) / travelTimeInSeconds
                                   : Vec3(std::numeric_limits<float>::infinity());
  _currentPos = startPos;
}

void TransformMover::SnapToStart() {
  _currentPos = _startPos;
  Place();
}

void TransformMover::SnapToEnd() {
  _currentPos = _targetPos;
  Place();
}

bool TransformMover::Move(bool ignoreTimeScale) {
  const float dt = ignoreTimeScale ? Core::TheTime::UnscaledDeltaTime() : Core::TheTime::DeltaTime();
  bool moved = false;
  Vec3 next = _currentPos;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = _targetPos[axis] - _currentPos[axis];
    const float step = _speed[axis] * dt;
    // An axis within one step of its target waits; once all three are, the snap lands exactly,
    // without overshoot.
    if (std::fabs(d) > step) {
      next[axis] += d > 0 ? step : -step;
      moved = true;
    }
  }
  if (!moved) {
    SnapToEnd();
    return true;
  }
  _currentPos = next;
  Place();
  return false;
}

void TransformMover::Place() {
  if (_transform) _transform->SetLocalPosition(_currentPos);
}

}  // namespace Quendrix::TransformTools
