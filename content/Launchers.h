#pragma once
// The rules side of the game scene: the bounds of the play field (screen
// borders and the floor below), the pools of zombies, barrels, bonuses and
// brains, the launchers along the bottom of the screen listening to the
// spawner and bonus events, the score manager with its listeners, and the
// wave manager. Laid out for a portrait 9 : 16 view from a perspective
// camera at (0, 0, -10) looking along +Z; zombies fly in the plane z = 0.
//
// Requires the rules content first: InstallProps, LoadWaves, LoadModes (or
// at least InstallGameState).
#include <vector>

#include "content/ZombieRig.h"

namespace platform::render {
class Camera;
}
namespace platform::scene {
class AssetRegistry;
class ObjectTemplate;
class Scene;
}  // namespace platform::scene
namespace Quendrix::Pooling {
class Pool;
}
namespace Quendrix::Slicer {
class SlicePlane;
class SliceScanner;
}  // namespace Quendrix::Slicer
namespace Quendrix::Variables {
class BoolVariable;
}
namespace Hacklands {
class Cleaver;
class Gun;
class PowerUpManager;
class Launcher;
class ScoreManager;
class WaveManager;
}  // namespace Hacklands

namespace content {

// Events between the zombies, the score and the scene.
inline constexpr const char* kScoreEvent = "ScoreEvent";            // data: a ScoreEvent of a cut
inline constexpr const char* kSliceEvent = "SliceEvent";            // data: the cut position
inline constexpr const char* kZombieOffScreen = "ZombieOffScreen";  // a zombie left unsliced

// The play area: what the game camera shows of the plane z = 0 with a 9 : 16
// view and a 48 degree vertical field of view (8.9 m high), narrow enough
// that a zombie (1.9 m) stands over a fifth of the screen's height at phone
// size. Play happens inside it on any screen; the camera keeps it wholly in
// view and shows more around it on screens of other shapes.
struct PlayView {
  int aspectWidth = 9, aspectHeight = 16;
  float fieldOfView = 48;
  float Aspect() const { return float(aspectWidth) / float(aspectHeight); }
};

struct PlayFieldSettings {
  ZombieLayers layers;
  PlayView view;
  float launchY = -6.68f;       // launch points, below the bottom of the view
  float sideLauncherX = 1.55f;  // the left and right launchers sit at -x and +x
  float borderThickness = 1.0f;
  float floorY = -9.0f;                                   // top of the floor that catches everything
  int zombies = 6, barrels = 3, bonuses = 2, brains = 4;  // pool sizes
};

struct PlayField {
  Hacklands::Launcher* left = nullptr;
  Hacklands::Launcher* center = nullptr;
  Hacklands::Launcher* right = nullptr;
  Hacklands::Launcher* barrel = nullptr;
  Hacklands::Launcher* bonus = nullptr;
  Quendrix::Pooling::Pool* zombiePool = nullptr;
  Quendrix::Pooling::Pool* barrelPool = nullptr;
  Quendrix::Pooling::Pool* bonusPool = nullptr;
  Quendrix::Pooling::Pool* brainPool = nullptr;
  Hacklands::ScoreManager* score = nullptr;
  Hacklands::WaveManager* waves = nullptr;
};

// The pooled zombie: a carrier body holding the zombie, which rates its cuts
// and draws its skin from the current mode ("LaunchZombie", once per registry).
const platform::scene::ObjectTemplate& InstallLaunchZombie(platform::scene::AssetRegistry& assets,
                                                           const ZombieLayers& layers = {});

// Screen-border slabs along the edges of the play area seen from the camera's position and the floor below.
void BuildFieldBounds(platform::scene::Scene& scene, const platform::render::Camera& camera,
                      const PlayFieldSettings& settings = {});

PlayField BuildPlayField(platform::scene::Scene& scene, platform::scene::AssetRegistry& assets,
                         const platform::render::Camera& camera, const PlayFieldSettings& settings = {});

}  // namespace content

namespace content {

// Shared power-up counters, found by these names.
inline constexpr const char* kBulletsLeft = "BulletsLeft";
inline constexpr const char* kBullets = "Bullets";              // a clip: 6
inline constexpr const char* kSloMoTime = "SloMoTime";          // 5000 ms
inline constexpr const char* kSloMoTimeLeft = "SloMoTimeLeft";  // ms
inline constexpr const char* kCleaverHealth = "CleaverHealth";
inline constexpr const char* kDefaultSliceRadius = "DefaultSliceRadius";

// What the power-ups act on: the slicer of the finger that holds the cleaver
// and aims the gun, and every scanner whose cuts wear the cleaver down.
struct PowerUpSetup {
  Quendrix::Slicer::SlicePlane* plane = nullptr;
  Quendrix::Variables::BoolVariable* touchDown = nullptr;
  std::vector<Quendrix::Slicer::SliceScanner*> scanners;
  ZombieLayers layers;
};

struct PowerUps {
  Hacklands::PowerUpManager* manager = nullptr;
  Hacklands::Cleaver* cleaver = nullptr;
  Hacklands::Gun* gun = nullptr;
};

// The power-up manager with the cleaver image and the gun (crosshair, shot
// collider on the shot layer, recoiling gun picture); the gun starts inactive.
PowerUps BuildPowerUps(platform::scene::Scene& scene, platform::scene::AssetRegistry& assets,
                       const PowerUpSetup& setup);

}  // namespace content
