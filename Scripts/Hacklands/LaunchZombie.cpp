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
  Recycle();
}

void LaunchZombie::OnDestroy() { _doll = nullptr; }

void LaunchZombie::Recycle() {
  _body->SetKinematic(true);
  _body->SetUseGravity(false);
  if (_poolRoot) GetTransform().SetPosition(_poolRoot->Position());
  GetTransform().SetLocalRotation(platform::core::IdentityQuat());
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

void LaunchZombie::Push(Vec3 startPos, float x, float y) {
  GetTransform().SetPosition(startPos);
  _xForce = x;
  _yForce = y;
  _floorHit = false;
  _state = STATE::IDLE;
}

void LaunchZombie::OnUpdate() {
  using platform::physics::ForceMode;
  switch (_state) {
    case STATE::LIMBO:
      break;
    case STATE::IDLE:
      _body->SetKinematic(false);
      _body->SetVelocity(Vec3(0));
      _body->SetAngularVelocity(Vec3(0));
      GetTransform().SetEulerAngles({0, 0, platform::core::Random::Shared().Range(-90.0f, 90.0f)});
      _body->SetUseGravity(true);
      _state = STATE::MOVING_TO_START_POS;
      break;
    case STATE::MOVING_TO_START_POS:
      _body->SetVelocity(Vec3(0));
      _body->AddForceAtPosition({_xForce * _forceFactor, _yForce * _forceFactor, 0}, GetTransform().Position(),
                                ForceMode::Impulse);
      _body->AddTorque({0, 0, 5}, ForceMode::Impulse);
      _state = STATE::LAUNCHING;
      break;
    case STATE::LAUNCHING:
      _state = STATE::LAUNCHING_2;
      break;
    case STATE::LAUNCHING_2:
      if (_doll) {
        _doll->EnableKinematic(false);
        _doll->EnableGravity(true);
        _doll->TransferMomentum(_body);
      }
      _state = STATE::IN_PLAY;
      break;
    case STATE::IN_PLAY:
      if (!_doll || _floorHit || _doll->IsOffScreenAndUnSliced() || _doll->AllPartsSliced()) {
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
