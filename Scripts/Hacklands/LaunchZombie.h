#pragma once
#include "Quendrix/Scripts/Pooling/IPoolObject.h"
#include "Scripts/Hacklands/ILaunchObject.h"
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class RigidBody;
}
namespace platform::scene {
class ObjectTemplate;
}
namespace Quendrix::DismemberDoll {
class BodyPart;
class Doll;
}  // namespace Quendrix::DismemberDoll
namespace Quendrix::MaterialTools {
class MaterialRandomizer;
}

namespace Hacklands {

// The carrier of one pooled zombie: pushes its own body, hands the momentum
// to the ragdoll, and watches the flight until the zombie is cut to pieces,
// has left the screen untouched, or touches the floor; then resets the doll
// and goes back to its pool.
class LaunchZombie : public platform::scene::SceneComponent,
                     public Quendrix::Pooling::IPoolObject,
                     public ILaunchObject {
 public:
  enum class STATE : int {
    LIMBO = 0,
    IDLE,
    MOVING_TO_START_POS,
    LAUNCHING,
    LAUNCHING_2,
    IN_PLAY,
    RECYCLING,
    RECYCLING_2
  };

  const platform::scene::ObjectTemplate* _zombiePrefab = nullptr;
  platform::physics::RigidBody* _body = nullptr;
  float _forceFactor = 1.6f;

  void Initialize(platform::scene::Transform* poolRoot) override;
  void Recycle() override;
  platform::scene::Transform& LaunchTransform() override { return GetTransform(); }
  void Setup(const LaunchEvent& launchEvent) override;
  void Push(platform::core::Vec3 startPos, float x, float y) override;

  void OnUpdate() override;
  void OnDestroy() override;

  STATE State() const { return _state; }
  Quendrix::DismemberDoll::Doll* GetDoll() const { return _doll; }

 private:
  void FloorHitHandler(Quendrix::DismemberDoll::BodyPart&) { _floorHit = true; }

  Quendrix::DismemberDoll::Doll* _doll = nullptr;
  platform::core::Subscription _floorHitSubscription;
  Quendrix::MaterialTools::MaterialRandomizer* _materialRandomizer = nullptr;
  platform::scene::Transform* _poolRoot = nullptr;
  float _xForce = 0;
  float _yForce = 0;
  bool _floorHit = false;
  STATE _state = STATE::LIMBO;
};

}  // namespace Hacklands
