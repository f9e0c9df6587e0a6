/*
 * Throws one gore piece and puts it away again by a timer. Pop places, frees and shows the piece
 * and sets a deadline in game time; OnUpdate calls ResetPart once that passes. Popping again
 * before then restarts the flight and the deadline.
 */
#include "Scripts/DismemberDoll/CutPart.h"

#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Quendrix::DismemberDoll {

void CutPart::Pop(const platform::core::Vec3& direction, const platform::scene::Transform& trans) {
  platform::scene::Transform& self = GetTransform();
  self.SetParent(nullptr, true);
  self.SetPositionAndRotation(trans.Position(), trans.Rotation());
  // Must come before the force and torque, which a kinematic body ignores.
  _rigidBody->SetKinematic(false);
  _rigidBody->AddForce(direction * _popForce->Value(), platform::physics::ForceMode::Impulse);
  const float torque = _popTorque->Value();
  // Spins about z by a random amount either way: a torque value of 5 gives something from -5 to 5.
  _rigidBody->AddTorque(platform::core::Vec3(0, 0, platform::core::Random::Shared().Range(-torque, torque)),
                        platform::physics::ForceMode::Impulse);
  _renderer->SetEnabled(true);
  // An absolute time: popped at 12 with a life time of 3, the piece hides at the first update at
  // or after 15.
  _timeToReset = float(GetEngine().Time().GameTime()) + _lifeTime->Value();
  _state = STATE::POPPED;
}

void CutPart::OnUpdate() {
  if (_state == STATE::POPPED && GetEngine().Time().GameTime() >= _timeToReset) ResetPart();
}

void CutPart::ResetPart() {
  _renderer->SetEnabled(false);
  _rigidBody->SetKinematic(true);
  _state = STATE::IDLE;
}

void CutPart::EnableGravity(bool enable) { _rigidBody->SetUseGravity(enable); }

void CutPart::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_rigidBody", _rigidBody);
  links.Required("_renderer", _renderer);
  links.Required("_lifeTime", _lifeTime);
  links.Required("_popTorque", _popTorque);
  links.Required("_popForce", _popForce);
}

}  // namespace Quendrix::DismemberDoll
