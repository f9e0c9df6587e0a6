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
  _body->SetKinematic(true);
  _body->SetUseGravity(false);
  if (auto* look = Look()) look->SetEnabled(true);
  if (_poolRoot) GetTransform().SetPosition(_poolRoot->Position());
  GetTransform().SetLocalRotation(platform::core::IdentityQuat());
}

void FlyingProp::Push(platform::core::Vec3 startPos, float x, float y) {
  GetTransform().SetPosition(startPos);
  _xForce = x;
  _yForce = y;
  _floorHit = false;
  _state = STATE::IDLE;
}

void FlyingProp::OnUpdate() {
  using platform::physics::ForceMode;
  switch (_state) {
    case STATE::LIMBO:
      break;
    case STATE::IDLE: {
      _floorHit = false;
      _hit = false;
      _body->SetKinematic(false);
      _body->SetVelocity(platform::core::Vec3(0));
      _body->SetAngularVelocity(platform::core::Vec3(0));
      float turn = 0;
      if (StartTurn(turn)) GetTransform().SetEulerAngles({0, 0, turn});
      _body->SetUseGravity(true);
      OnFlightStart();
      _state = STATE::MOVING_TO_START_POS;
      break;
    }
    case STATE::MOVING_TO_START_POS:
      _body->SetVelocity(platform::core::Vec3(0));
      _body->AddForceAtPosition({_xForce * _forceFactor, _yForce * _forceFactor, 0}, GetTransform().Position(),
                                ForceMode::Impulse);
      if (Spins()) _body->AddTorque({0, 0, 5}, ForceMode::Impulse);
      _state = STATE::LAUNCHING;
      break;
    case STATE::LAUNCHING:
      _state = STATE::LAUNCHING_2;
      break;
    case STATE::LAUNCHING_2:
      if (ReadyForPlay()) _state = STATE::IN_PLAY;
      break;
    case STATE::IN_PLAY:
      if (_hit) {
        if (auto* look = Look()) look->SetEnabled(false);
        OnHit();
        _state = STATE::RECYCLING;
        Recycle();
      } else if (_floorHit) {
        _state = STATE::RECYCLING;
        Recycle();
      }
      break;
    case STATE::RECYCLING:
      _state = STATE::RECYCLING_2;
      break;
    case STATE::RECYCLING_2:
      _state = STATE::LIMBO;
      ReportDone();
      break;
  }
}

}  // namespace Hacklands
