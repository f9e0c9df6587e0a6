#include "Scripts/DismemberDoll/CutPart.h"

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace Quendrix::DismemberDoll {

namespace {
float ValueOf(const Variables::FloatVariable* v) { return v ? v->Value() : 0.0f; }
}  // namespace

void CutPart::Pop(const platform::core::Vec3& direction, const platform::scene::Transform& trans) {
  platform::scene::Transform& self = GetTransform();
  self.SetParent(nullptr, true);
  self.SetPositionAndRotation(trans.Position(), trans.Rotation());
  if (_rigidBody) {
    _rigidBody->SetKinematic(false);
    _rigidBody->AddForce(direction * ValueOf(_popForce), platform::physics::ForceMode::Impulse);
    const float torque = ValueOf(_popTorque);
    _rigidBody->AddTorque(platform::core::Vec3(0, 0, platform::core::Random::Shared().Range(-torque, torque)),
                          platform::physics::ForceMode::Impulse);
  }
  if (_renderer) _renderer->SetEnabled(true);
  _timeToReset = float(GetEngine().Time().GameTime()) + ValueOf(_lifeTime);
  _state = STATE::POPPED;
}

void CutPart::OnUpdate() {
  if (_state == STATE::POPPED && GetEngine().Time().GameTime() >= _timeToReset) ResetPart();
}

void CutPart::ResetPart() {
  if (_renderer) _renderer->SetEnabled(false);
  if (_rigidBody) _rigidBody->SetKinematic(true);
  _state = STATE::IDLE;
}

void CutPart::EnableGravity(bool enable) {
  if (_rigidBody) _rigidBody->SetUseGravity(enable);
}

}  // namespace Quendrix::DismemberDoll
