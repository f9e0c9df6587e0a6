/*
 * Steps a launched object through its flight, at most one state per update. Push only stores the
 * start and the forces; the following updates wake the body, apply the impulse, wait, and then ask
 * the derived kind about take-off and the end. Recycle runs in the update that ends the flight,
 * ReportDone two updates later.
 */
#include "Scripts/Hacklands/LaunchFlight.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"

namespace Hacklands {

using platform::core::Vec3;

void LaunchFlight::ParkBody() {
  _body->SetKinematic(true);
  _body->SetUseGravity(false);
  if (_poolRoot) GetTransform().SetPosition(_poolRoot->Position());
  GetTransform().SetLocalRotation(platform::core::IdentityQuat());
}

void LaunchFlight::Push(Vec3 startPos, float x, float y) {
  GetTransform().SetPosition(startPos);
  _xForce = x;
  _yForce = y;
  _floorHit = false;
  _state = STATE::IDLE;
}

void LaunchFlight::OnUpdate() {
  using platform::physics::ForceMode;
  switch (_state) {
    case STATE::LIMBO:
      break;
    case STATE::IDLE: {
      BeginFlight();
      _body->SetKinematic(false);
      _body->SetVelocity(Vec3(0));
      _body->SetAngularVelocity(Vec3(0));
      float turn = 0;
      if (StartTurn(turn)) GetTransform().SetEulerAngles({0, 0, turn});
      _body->SetUseGravity(true);
      OnFlightStart();
      _state = STATE::MOVING_TO_START_POS;
      break;
    }
    case STATE::MOVING_TO_START_POS:
      // Gravity has been on since the previous update, so any speed gained is dropped and the
      // impulse alone sets the launch.
      _body->SetVelocity(Vec3(0));
      _body->AddForceAtPosition({_xForce * _forceFactor, _yForce * _forceFactor, 0}, GetTransform().Position(),
                                ForceMode::Impulse);
      if (Spins()) _body->AddTorque({0, 0, 5}, ForceMode::Impulse);
      _state = STATE::LAUNCHING;
      break;
    case STATE::LAUNCHING:
      _state = STATE::LAUNCHING_2;
      break;
    case STATE::LAUNCHING_2:
      if (TakeOff()) _state = STATE::IN_PLAY;
      break;
    case STATE::IN_PLAY:
      if (FlightOver()) {
        _state = STATE::RECYCLING;
        Recycle();
      }
      break;
    case STATE::RECYCLING:
      _state = STATE::RECYCLING_2;
      break;
    case STATE::RECYCLING_2:
      // Set before the report, so that a Push made from within ReportDone would keep its IDLE
      // state.
      _state = STATE::LIMBO;
      ReportDone();
      break;
  }
}

}  // namespace Hacklands
