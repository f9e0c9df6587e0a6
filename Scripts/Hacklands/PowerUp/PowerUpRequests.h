#pragma once
#include <array>
#include <cstddef>
#include <utility>

#include "Scripts/Hacklands/PowerUp/PowerUpId.h"

namespace Hacklands {

class BonusItemLaunchEvent;
class PowerUpManager;

// One power-up's requests at the game controller; its methods are bound as
// callbacks (its bonus item's hit event, its button on the game menu).
class PowerUpRequest {
 public:
  BonusItemLaunchEvent* _launchEvent = nullptr;  // throws its bonus item

  // Asks for the power-up to start on the next playing frame. The request
  // outlives the clearing of the controller's other requests, so one made
  // during the count-down or a pause is applied when play runs again.
  void Activate() { _pending = true; }
  // Throws its bonus item at once, in any state.
  void LaunchBonusItem();
  // Whether the power-up was asked for since the last call.
  bool Take() { return std::exchange(_pending, false); }

 private:
  bool _pending = false;
};

// Every power-up's requests, by id.
class PowerUpRequests {
 public:
  PowerUpRequest& operator[](PowerUpId id) { return _requests[std::size_t(id)]; }
  // Starts the power-ups asked for, in id order.
  void Apply(PowerUpManager& powerUps);

 private:
  std::array<PowerUpRequest, kPowerUpCount> _requests;
};

}  // namespace Hacklands
