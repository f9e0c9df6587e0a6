#pragma once
#include "Scripts/Hacklands/LaunchFlight.h"
#include "Scripts/Slice/ISliceable.h"
#include "platform/core/Subscription.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform::physics {
class Collider;
}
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

// The flight every rigid prop shares (brain, barrel, bonus): marked by a
// slice or by the floor while in play, then hit (effect and event) or
// quietly parked again. Each kind fills in its own turn, torque and hit.
class FlyingProp : public LaunchFlight, public Quendrix::Slicer::ISliceable {
 public:
  Quendrix::Collisions::TriggerCatcher* _triggerCatcher = nullptr;
  platform::physics::LayerMask _floorLayers = 0;
  const platform::scene::ObjectTemplate* _hitPrefab = nullptr;

  void Initialize(platform::scene::Transform* poolRoot) override;
  void Recycle() override;
  void Slice(const Quendrix::Slicer::SliceSegment&) override { _hit = true; }

  bool Hit() const { return _hit; }

 protected:
  // The prop's look: enabled again at every parking, disabled when hit.
  virtual platform::render::Renderer* Look() const = 0;
  // False while the prop still ignores slices and the floor after its push.
  virtual bool ReadyForPlay() { return true; }
  // Raises the hit event (and whatever else the kind does) when sliced.
  virtual void OnHit() = 0;
  // Shows _hitPrefab at the prop's pose, reusing a parked instance of it.
  void ShowHit();

  bool _hit = false;

 private:
  void BeginFlight() override;
  bool TakeOff() override { return ReadyForPlay(); }
  bool FlightOver() override;
  void FloorHandler(platform::physics::Collider& other);
  platform::core::Subscription _floorSubscription;
};

}  // namespace Hacklands
