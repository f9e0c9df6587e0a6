#pragma once
#include "Quendrix/Scripts/Pooling/IPoolObject.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class RigidBody;
}

namespace Hacklands {

// The flight every launched object shares (the zombie's carrier, the rigid
// props): parked in its pool, woken and turned, pushed up with an impulse
// (and a spin), taking off a frame later, watched until its kind ends the
// flight, then parked at once and back in the pool two frames after that.
// Each kind fills in its turn, its take-off and what ends its flight.
class LaunchFlight : public platform::scene::SceneComponent, public Quendrix::Pooling::IPoolObject {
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

  platform::physics::RigidBody* _body = nullptr;
  platform::scene::Transform* _poolRoot = nullptr;
  float _forceFactor = 1.6f;

  // Places the object at startPos and starts a flight with these pushes.
  void Push(platform::core::Vec3 startPos, float x, float y);
  void OnUpdate() override;

  STATE State() const { return _state; }

 protected:
  // The body kinematic and without gravity, at the pool root and unturned.
  void ParkBody();
  // As a flight starts, before the body wakes.
  virtual void BeginFlight() {}
  // The turn (degrees about Z) a flight starts with; false keeps the rotation.
  virtual bool StartTurn(float& degrees) = 0;
  // As a flight starts, after the turn.
  virtual void OnFlightStart() {}
  virtual bool Spins() const { return true; }
  // The frame after the push: whether the flight goes on into play now.
  virtual bool TakeOff() = 0;
  // Every frame in play: whether the flight ends now (the object is then parked).
  virtual bool FlightOver() = 0;

  float _xForce = 0;
  float _yForce = 0;
  bool _floorHit = false;
  STATE _state = STATE::LIMBO;
};

}  // namespace Hacklands
