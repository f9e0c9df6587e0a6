/*
 * Carries an object to the position and rotation of one of several targets. A request waits in _go
 * until OnUpdate finds the mover idle; speeds are then fixed once per axis, so that the axes
 * finish together after the target's traversal time. Later updates read the target afresh, so one
 * that moves is followed at the original speeds. Arrival is reported when turn and move are both
 * complete in the same update.
 */
#include "Quendrix/Scripts/TransformTools/Mover.h"

#include <cmath>
#include <limits>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Quendrix::TransformTools::Motion {

using platform::core::Vec3;

namespace {
constexpr float kMinSpeed = 0.01f;

// A time of zero or less gives infinite speed, which reaches the goal in one step. The floor lets
// an axis with no initial distance still follow a target that moves later. It also shortens very
// slow trips: 1 unit in 200 s would need 0.005, but runs at 0.01 and takes 100 s.
float SpeedFor(float distance, float time) {
  const float speed = time > 0 ? distance / time : std::numeric_limits<float>::infinity();
  return speed < kMinSpeed ? kMinSpeed : speed;
}
}  // namespace

// Goes the short way round: 350 to 10 gives -340, then +20. Exactly 180 or -180 is kept as it is.
float Mover::ShortestAngleDistance(float start, float target) {
  float d = target - start;
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return d;
}

bool Mover::IsValidTarget(int32_t index) const {
  return index >= 0 && size_t(index) < Target.size() && Target[size_t(index)] != nullptr;
}

void Mover::SnapToTarget(int32_t targetIndex) {
  if (!IsValidTarget(targetIndex)) return;
  const platform::scene::Transform& target = *Target[size_t(targetIndex)];
  _objectToMove->SetPositionAndRotation(target.Position(), target.Rotation());
}

void Mover::OnUpdate() {
  switch (_state) {
    case STATE::LIMBO:
      _state = STATE::IDLE;
      break;
    case STATE::IDLE:
      if (_go) {
        // Cleared before the check, so a request without a valid target is not tried again.
        _go = false;
        // A trip needs a destination and its time; anything else is dropped.
        if (!IsValidTarget(_newTarget) || size_t(_newTarget) >= TraversalTime.size()) break;
        _currentTarget = _newTarget;
        ComputeSpeeds();
        _state = STATE::MOVING_TO_TARGET;
      }
      break;
    case STATE::MOVING_TO_TARGET: {
      const float dt = UnscaledTime ? Core::TheTime::UnscaledDeltaTime() : Core::TheTime::DeltaTime();
      // Both steps run before the test; joining the calls with && would hold back the movement
      // until the turn was finished.
      const bool turned = TurnStep(dt);
      const bool moved = MoveStep(dt);
      if (turned && moved) {
        OnArrived.Invoke();
        _state = STATE::IDLE;
      }
      break;
    }
  }
}

void Mover::ComputeSpeeds() {
  const platform::scene::Transform& target = *Target[size_t(_currentTarget)];
  const float time = TraversalTime[size_t(_currentTarget)];
  const Vec3 distance = glm::abs(target.Position() - _objectToMove->Position());
  const Vec3 from = _objectToMove->EulerAngles();
  const Vec3 to = target.EulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    _moveSpeed[axis] = SpeedFor(distance[axis], time);
    _turnSpeed[axis] = SpeedFor(std::fabs(ShortestAngleDistance(from[axis], to[axis])), time);
  }
}

bool Mover::TurnStep(float dt) {
  const platform::scene::Transform& target = *Target[size_t(_currentTarget)];
  const Vec3 current = _objectToMove->EulerAngles();
  const Vec3 goal = target.EulerAngles();
  Vec3 next = current;
  bool turned = false;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = ShortestAngleDistance(current[axis], goal[axis]);
    const float step = dt * _turnSpeed[axis];
    // An axis within one step waits at its current angle; the target's exact rotation is set once
    // every axis is that close.
    if (step < std::fabs(d)) {
      next[axis] += d > 0 ? step : -step;
      turned = true;
    }
  }
  if (!turned) {
    _objectToMove->SetRotation(target.Rotation());
    return true;
  }
  _objectToMove->SetEulerAngles(next);
  return false;
}

bool Mover::MoveStep(float dt) {
  const platform::scene::Transform& target = *Target[size_t(_currentTarget)];
  const Vec3 current = _objectToMove->Position();
  const Vec3 goal = target.Position();
  Vec3 next = current;
  bool moved = false;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = goal[axis] - current[axis];
    const float step = dt * _moveSpeed[axis];
    // An axis within one step waits here too: with 0.3 left on x, 2 left on y and steps of 0.5,
    // only y moves. The final copy of the goal closes such remainders without overshoot.
    if (std::fabs(d) > step) {
      next[axis] += d > 0 ? step : -step;
      moved = true;
    }
  }
  _objectToMove->SetPosition(moved ? next : goal);
  return !moved;
}

void Mover::DeclareLinks(platform::scene::Links& links) const { links.Required("_objectToMove", _objectToMove); }

}  // namespace Quendrix::TransformTools::Motion
