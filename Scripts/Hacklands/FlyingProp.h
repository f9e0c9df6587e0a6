#pragma once
#include <vector>

#include "Quendrix/Scripts/Pooling/IPoolObject.h"
#include "Scripts/Slice/ISliceable.h"
#include "platform/core/Math.h"
#include "platform/core/Subscription.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class Collider;
class RigidBody;
}  // namespace platform::physics
namespace platform::render {
class Renderer;
}
namespace platform::scene {
class ObjectTemplate;
}
namespace Quendrix::Collisions {
class TriggerCatcher;
}

namespace Hacklands {

class HitEffect;

// The flight every rigid prop shares (brain, barrel, bonus): parked in its
// pool, pushed up with an impulse, marked by a slice or by the floor, then
// hit (effect and event) or quietly parked again; back in the pool two
// frames after parking. Each kind fills in its own turn, torque and hit.
class FlyingProp : public platform::scene::SceneComponent,
                   public Quendrix::Pooling::IPoolObject,
                   public Quendrix::Slicer::ISliceable {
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

  Quendrix::Collisions::TriggerCatcher* _triggerCatcher = nullptr;
  platform::physics::LayerMask _floorLayers = 0;
  platform::physics::RigidBody* _body = nullptr;
  const platform::scene::ObjectTemplate* _hitPrefab = nullptr;
  platform::scene::Transform* _poolRoot = nullptr;
  float _forceFactor = 1.6f;

  void Initialize(platform::scene::Transform* poolRoot) override;
  void Recycle() override;
  void Slice(const Quendrix::Slicer::SliceSegment&) override { _hit = true; }
  void Push(platform::core::Vec3 startPos, float x, float y);

  void OnUpdate() override;

  STATE State() const { return _state; }
  bool Hit() const { return _hit; }

 protected:
  // The prop's look: enabled again at every parking, disabled when hit.
  virtual platform::render::Renderer* Look() const = 0;
  // The turn (degrees about Z) a flight starts with; false keeps the rotation.
  virtual bool StartTurn(float& degrees) = 0;
  // Called as a flight starts, after the turn.
  virtual void OnFlightStart() {}
  virtual bool Spins() const { return true; }
  // False while the prop still ignores slices and the floor after its push.
  virtual bool ReadyForPlay() { return true; }
  // Raises the hit event (and whatever else the kind does) when sliced.
  virtual void OnHit() = 0;
  // Shows _hitPrefab at the prop's pose, reusing a parked instance of it.
  void ShowHit();

  float _xForce = 0;
  float _yForce = 0;
  bool _floorHit = false;
  bool _hit = false;
  STATE _state = STATE::LIMBO;

 private:
  void FloorHandler(platform::physics::Collider& other);
  platform::core::Subscription _floorSubscription;
};

}  // namespace Hacklands
