/*
 * Passes _bonusItem as the data of _launchEvent, and does nothing when no event is assigned.
 */
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"

namespace Hacklands {

void BonusItemLaunchEvent::Raise() {
  if (_launchEvent) _launchEvent->Raise(platform::scene::Object::From(_bonusItem));
}

}  // namespace Hacklands
