/*
 * Carries a pooled doll through the shared flight. Initialize builds the doll as a child of this
 * object and parks both, Setup activates it, and TakeOff gives it the carrier body's momentum.
 * When a flight ends, Recycle resets the doll and attaches it again, so that each launch starts
 * from the same placement.
 */
#include "Scripts/Hacklands/LaunchZombie.h"

#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/MaterialTools/MaterialRandomizer.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

using platform::core::Vec3;

void LaunchZombie::Initialize(platform::scene::Transform* poolRoot) {
  _poolRoot = poolRoot;
  if (_zombiePrefab) {
    auto& zombie =
        GetScene().Instantiate(*_zombiePrefab, GetTransform().Position(), GetTransform().Rotation(), &GetTransform());
    _doll = zombie.GetComponent<Quendrix::DismemberDoll::Doll>();
  }
  if (!_doll) {
    platform::core::Log::Warn("LaunchZombie " + Object().Name() + ": the zombie template has no Doll");
    return;
  }
  _floorHitSubscription = _doll->OnFloorHit.Subscribe<&LaunchZombie::FloorHitHandler>(this);
  _materialRandomizer = _doll->Object().GetComponentInChildren<Quendrix::MaterialTools::MaterialRandomizer>(true);
  if (_materialRandomizer) _materialRandomizer->Randomize();
  // Used here only to park and place: Recycle leaves the state at LIMBO, so no done report
  // follows.
  Recycle();
}

void LaunchZombie::OnDestroy() { _doll = nullptr; }

void LaunchZombie::Recycle() {
  ParkBody();
  if (!_doll) return;
  _doll->ResetDoll();
  auto& dollTransform = _doll->GetTransform();
  dollTransform.SetParent(&GetTransform(), false);
  dollTransform.SetLocalPosition(Vec3(0));
  dollTransform.SetLocalEulerAngles({0, 180, 0});
}

void LaunchZombie::Setup(const LaunchEvent&) {
  if (_doll) _doll->Activate();
}

bool LaunchZombie::StartTurn(float& degrees) {
  degrees = platform::core::Random::Shared().Range(-90.0f, 90.0f);
  return true;
}

bool LaunchZombie::TakeOff() {
  if (_doll) {
    _doll->EnableKinematic(false);
    _doll->EnableGravity(true);
    _doll->TransferMomentum(_body);
  }
  return true;
}

bool LaunchZombie::FlightOver() {
  // Without a doll the flight ends at the first check, so the carrier returns to its pool instead
  // of staying in play.
  return !_doll || _floorHit || _doll->IsOffScreenAndUnSliced() || _doll->AllPartsSliced();
}

}  // namespace Hacklands
