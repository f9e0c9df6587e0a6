#pragma once
// The power-ups' HUD row, built in code: one indicator for each power-up
// that has one, in id order from the left. The cleaver's and the slow
// motion's icons (the pictures of the bonus items that start them) drain as
// the power-up wears off, and one bullet per shot of the gun's clip is spent
// from the left. Each shows only while its power-up runs: an empty fill draws
// nothing and no bullet shows without bullets left.
#include <array>

#include "Scripts/Hacklands/PowerUp/PowerUpId.h"
#include "platform/core/Math.h"

namespace platform::render {
class Sprite;
}
namespace platform::scene {
class Scene;
class SceneObject;
class Transform;
}  // namespace platform::scene
namespace Hacklands {
class PowerUpManager;
}

namespace content {

struct PowerUpHudSetup {
  // The counters and their full amounts are the manager's own.
  const Hacklands::PowerUpManager* Manager = nullptr;
  // Each power-up's icon by id (its bonus item's picture).
  std::array<const platform::render::Sprite*, Hacklands::kPowerUpCount> Icons{};
  // Top-left corner of the row, canvas units from the canvas's top-left.
  platform::core::Vec2 Position{16, -150};
};

inline constexpr float kPowerUpIconSize = 56;
inline constexpr platform::core::Vec2 kBulletSize{16, 40};
inline constexpr float kBulletSpacing = 20;

// Where the next indicator goes on the row, and what it shows.
struct PowerUpHudRow {
  platform::scene::Scene& scene;
  platform::scene::Transform& row;
  const Hacklands::PowerUpManager& manager;
  const platform::render::Sprite* icon;  // the power-up's own
  float x;                               // the indicator's left edge; each moves it past itself
};

// Builds one power-up's indicator on the row.
using PowerUpIndicator = void (*)(PowerUpHudRow& at);

// The cleaver's health: its icon's blade shortens from its tip.
void CleaverIndicator(PowerUpHudRow& at);
// The slow motion left: its clock's face sweeps away like its hands.
void SloMoIndicator(PowerUpHudRow& at);
// The gun's bullets left: as many as the manager's clip holds now.
void BulletsIndicator(PowerUpHudRow& at);

// The row on the canvas under `canvasRoot`; none without a manager.
platform::scene::SceneObject* BuildPowerUpHud(platform::scene::Scene& scene, platform::scene::Transform& canvasRoot,
                                              const PowerUpHudSetup& setup);

}  // namespace content
