#pragma once
#include "platform/scene/Object.h"

namespace Hacklands {

// One launch request: both none for a plain launch; a bonus launch carries the BonusItem as Data.
struct LaunchEvent {
  platform::scene::Object Obj;
  platform::scene::Object Data;
};

}  // namespace Hacklands
