#pragma once
// The power-ups' HUD row, built in code: the cleaver's and the slow motion's
// icons (the pictures of the bonus items that start them) draining as the
// power-up wears off, and one bullet per shot of the gun's clip, spent from
// the left. Each shows only while its power-up runs: an empty fill draws
// nothing and no bullet shows without bullets left.
#include "platform/core/Math.h"

namespace platform::render {
class Sprite;
}
namespace platform::scene {
class Scene;
class Transform;
}  // namespace platform::scene
namespace Hacklands {
class BulletsLeftUI;
class PowerUpManager;
class UICleaver;
class UISloMo;
}  // namespace Hacklands

namespace content {

struct PowerUpHudSetup {
  // The counters and their full amounts are the manager's own.
  const Hacklands::PowerUpManager* Manager = nullptr;
  const platform::render::Sprite* CleaverIcon = nullptr;
  const platform::render::Sprite* SloMoIcon = nullptr;
  // Top-left corner of the row, canvas units from the canvas's top-left.
  platform::core::Vec2 Position{16, -150};
};

inline constexpr float kPowerUpIconSize = 56;
inline constexpr platform::core::Vec2 kBulletSize{16, 40};
inline constexpr float kBulletSpacing = 20;

struct PowerUpHud {
  Hacklands::UICleaver* cleaver = nullptr;
  Hacklands::UISloMo* sloMo = nullptr;
  Hacklands::BulletsLeftUI* bullets = nullptr;
};

// The row on the canvas under `canvasRoot`; as many bullets as the manager's clip holds now.
PowerUpHud BuildPowerUpHud(platform::scene::Scene& scene, platform::scene::Transform& canvasRoot,
                           const PowerUpHudSetup& setup);

}  // namespace content
