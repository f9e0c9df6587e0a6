/*
 * Hands pending requests to the manager; taking one clears it, so several activations before the
 * next apply cause a single start.
 */
#include "Scripts/Hacklands/PowerUp/PowerUpRequests.h"

#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"

namespace Hacklands {

void PowerUpRequest::LaunchBonusItem() { _launchEvent->Raise(); }

void PowerUpRequests::Apply(PowerUpManager& powerUps) {
  for (int id = 0; id < kPowerUpCount; ++id)
    if (_requests[std::size_t(id)].Take()) powerUps.Start(PowerUpId(id));
}

}  // namespace Hacklands
