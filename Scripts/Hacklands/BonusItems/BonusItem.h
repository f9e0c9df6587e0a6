#pragma once
#include "platform/scene/DataAsset.h"

namespace platform::render {
class Sprite;
}
namespace platform::scene {
class ObjectTemplate;
}
namespace Quendrix::DataAssets {
class GameEvent;
}

namespace Hacklands {

// One kind of bonus (cleaver, gun, slow motion): its flying icon, the event
// raised when it is sliced and the effect shown where it is hit.
class BonusItem : public platform::scene::DataAsset {
 public:
  const platform::render::Sprite* Icon = nullptr;
  Quendrix::DataAssets::GameEvent* HitEvent = nullptr;
  const platform::scene::ObjectTemplate* HitPrefab = nullptr;
};

}  // namespace Hacklands
