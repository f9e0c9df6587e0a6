#pragma once
#include "platform/scene/DataAsset.h"

namespace Quendrix::DataAssets {
class GameEvent;
}

namespace Hacklands {

class BonusItem;

// Asks the bonus launcher listening to _launchEvent to throw _bonusItem.
class BonusItemLaunchEvent : public platform::scene::DataAsset {
 public:
  BonusItem* _bonusItem = nullptr;
  Quendrix::DataAssets::GameEvent* _launchEvent = nullptr;

  // Raises _launchEvent with the bonus item as its data.
  void Raise();
};

}  // namespace Hacklands
