#pragma once
#include "Scripts/Hacklands/ILaunchObject.h"
#include "Scripts/Hacklands/LaunchFlight.h"
#include "platform/core/Subscription.h"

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
class LaunchZombie : public LaunchFlight, public ILaunchObject {
 public:
  const platform::scene::ObjectTemplate* _zombiePrefab = nullptr;

  void Initialize(platform::scene::Transform* poolRoot) override;
  void Recycle() override;
  platform::scene::Transform& LaunchTransform() override { return GetTransform(); }
  void Setup(const LaunchEvent& launchEvent) override;
  void Push(platform::core::Vec3 startPos, float x, float y) override { LaunchFlight::Push(startPos, x, y); }
  void OnDestroy() override;

  Quendrix::DismemberDoll::Doll* GetDoll() const { return _doll; }

 private:
  bool StartTurn(float& degrees) override;
  // The ragdoll takes over the carrier's flight.
  bool TakeOff() override;
  // Cut to pieces, off screen untouched, or on the floor.
  bool FlightOver() override;
  void FloorHitHandler(Quendrix::DismemberDoll::BodyPart&) { _floorHit = true; }

  Quendrix::DismemberDoll::Doll* _doll = nullptr;
  platform::core::Subscription _floorHitSubscription;
  Quendrix::MaterialTools::MaterialRandomizer* _materialRandomizer = nullptr;
};

}  // namespace Hacklands
