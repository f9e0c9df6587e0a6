/*
 * Ends a flight through two flags: a slice or a floor contact only sets its flag, and FlightOver
 * reads them when asked. A slice then hides the look and calls OnHit, while the floor alone just
 * ends the flight.
 */
#include "Scripts/Hacklands/FlyingProp.h"

#include "Quendrix/Scripts/Collisions/TriggerCatcher.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

void FlyingProp::Initialize(platform::scene::Transform* poolRoot) {
  _poolRoot = poolRoot;
  // An active subscription is kept, so initializing the prop again does not attach FloorHandler
  // twice.
  if (_triggerCatcher && !_floorSubscription.Active())
    _floorSubscription = _triggerCatcher->OnEnter.Subscribe<&FlyingProp::FloorHandler>(this);
  Recycle();
}

void FlyingProp::FloorHandler(platform::physics::Collider& other) {
  if (platform::physics::InMask(_floorLayers, other.Object().Layer())) _floorHit = true;
}

void FlyingProp::ShowHit() {
  if (!_hitPrefab) return;
  GetScene().Reuse(*_hitPrefab, GetTransform().Position(), GetTransform().Rotation());
}

void FlyingProp::Recycle() {
  ParkBody();
  if (auto* look = Look()) look->SetEnabled(true);
}

void FlyingProp::BeginFlight() {
  // Both marks are cleared here, or one left from the last flight would end this one at once.
  _floorHit = false;
  _hit = false;
}

// A hit counts even in the frame the floor is touched.
bool FlyingProp::FlightOver() {
  if (!_hit) return _floorHit;
  if (auto* look = Look()) look->SetEnabled(false);
  OnHit();
  return true;
}

}  // namespace Hacklands
