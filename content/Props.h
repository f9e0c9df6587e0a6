#pragma once
// The flying props made in code: a brain (with a time look and a score
// look), a barrel with hazard bands, and a bonus disc that carries its item's
// icon; a bonus item for every power-up with its icon, hit event and launch
// request; and the hit effects. Every prop flies on
// the zombie's slice layer and feels the floor through a child trigger.
#include <array>

#include "Scripts/Hacklands/PowerUp/PowerUpId.h"
#include "content/PowerUpTable.h"
#include "content/ZombieRig.h"

namespace platform::render {
class Material;
}
namespace platform::scene {
class AssetRegistry;
class ObjectTemplate;
}  // namespace platform::scene
namespace Quendrix::DataAssets {
class GameEvent;
}

namespace Hacklands {
class BonusItem;
class BonusItemLaunchEvent;
}  // namespace Hacklands

namespace content {

// Names of the shared assets the props raise and the scene listens to.
inline constexpr const char* kBrainHitEvent = "BrainHit";        // data: a time-extension ScoreEvent
inline constexpr const char* kBarrelHitEvent = "BarrelHit";      // no data
inline constexpr const char* kBonusLaunchEvent = "BonusLaunch";  // data: the BonusItem to throw

struct BonusKind {
  Hacklands::BonusItem* item = nullptr;
  Hacklands::BonusItemLaunchEvent* launch = nullptr;  // "Launch<name>": "LaunchCleaver", ...
};

struct PropSet {
  const platform::scene::ObjectTemplate* brain = nullptr;      // "Brain"
  const platform::scene::ObjectTemplate* barrel = nullptr;     // "Barrel"
  const platform::scene::ObjectTemplate* bonus = nullptr;      // "Bonus"
  platform::render::Material* brainScoreLook = nullptr;        // pink: a brain that scores
  platform::render::Material* brainTimeLook = nullptr;         // blue: a brain that adds time
  std::array<BonusKind, Hacklands::kPowerUpCount> bonusItems;  // by power-up id
  const BonusKind& Bonus(Hacklands::PowerUpId id) const { return bonusItems[size_t(id)]; }
  const platform::scene::ObjectTemplate* brainHit = nullptr;   // "BrainHitBurst"
  const platform::scene::ObjectTemplate* barrelHit = nullptr;  // "BarrelExplosion"
};

// Makes the props in a registry the first time and returns them.
PropSet InstallProps(platform::scene::AssetRegistry& assets, const ZombieLayers& layers = {});

}  // namespace content
