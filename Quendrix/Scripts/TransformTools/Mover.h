#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class Transform;
}

namespace Quendrix::TransformTools::Motion {

// Moves and turns an object towards one of several target transforms at
// per-axis speeds chosen so that every axis arrives in the target's traversal
// time (world position, world Euler angles in degrees). SetTarget picks the
// destination, GoToTarget starts the trip on the next update.
class Mover : public platform::scene::SceneComponent {
 public:
  enum class STATE : int { LIMBO = 0, IDLE = 1, MOVING_TO_TARGET = 2 };

  platform::core::CallbackList<void()> OnArrived;
  bool UnscaledTime = false;
  // Authored: the destinations and the seconds to reach each (same index).
  // A traversal time of 0 or less arrives on the first moving frame.
  std::vector<platform::scene::Transform*> Target;
  std::vector<float> TraversalTime;
  platform::scene::Transform* _objectToMove = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void SetTarget(int32_t targetIndex) { _newTarget = targetIndex; }
  void GoToTarget() { _go = true; }
  void Reset() {
    _state = STATE::LIMBO;
    _go = false;
  }
  // Places the object on the target at once; nothing for a missing object or an invalid index.
  void SnapToTarget(int32_t targetIndex);
  // target - start brought into [-180, 180] by whole turns.
  static float ShortestAngleDistance(float start, float target);

  STATE State() const { return _state; }
  int32_t CurrentTarget() const { return _currentTarget; }
  const platform::core::Vec3& MoveSpeed() const { return _moveSpeed; }
  const platform::core::Vec3& TurnSpeed() const { return _turnSpeed; }

  void OnUpdate() override;

 private:
  bool IsValidTarget(int32_t index) const;
  void ComputeSpeeds();
  bool TurnStep(float dt);
  bool MoveStep(float dt);

  platform::core::Vec3 _moveSpeed{0, 0, 0};
  platform::core::Vec3 _turnSpeed{0, 0, 0};
  bool _go = false;
  int32_t _newTarget = 0;
  int32_t _currentTarget = -1;
  STATE _state = STATE::LIMBO;
};

}  // namespace Quendrix::TransformTools::Motion
