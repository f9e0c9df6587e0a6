#pragma once
// The wave lists of the modes, read from assets/waves.json into SpawnEvents,
// SpawnWaves and WaveLists. A damaged file or field is reported as
// "file: field: problem" and the rest of the file is still used.
//
// File layout:
//   { "spawns": { "<id>": { "spawners": ["<GameEvent>", ...], "bonus": ["<BonusItemLaunchEvent>", ...],
//                           "random": <draw one of each instead of all> }, ... },
//     "lists":  { "<WaveList>": [ [ { "spawn": "<id>", "delay": [min, max] | seconds }, ... ], ... ] },
//     "multiplierSteps": [<points for each multiplier level>, ...] }
// The multiplier steps are optional (the score manager's own apply without
// them); as each level moves the game on to its next wave they pace the waves.
// Spawner events are found or made by name (the launchers listen to them);
// bonus launches must exist already (InstallProps makes them).
#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace platform::scene {
class AssetRegistry;
}

namespace content {

// The spawner events the launchers of the play field listen to.
inline constexpr const char* kSpawnLeft = "SpawnLeft";
inline constexpr const char* kSpawnCenter = "SpawnCenter";
inline constexpr const char* kSpawnRight = "SpawnRight";
inline constexpr const char* kSpawnBarrel = "SpawnBarrel";

// The points each multiplier level takes, in order; the game scene's score manager uses them.
struct MultiplierSteps : platform::scene::DataAsset {
  static constexpr const char* kName = "MultiplierSteps";
  std::vector<int> Steps;
};

struct WavesLoadResult {
  std::vector<std::string> Lists;     // names of the WaveLists made, in file order
  std::vector<std::string> Problems;  // also written to the log
};

WavesLoadResult LoadWaves(platform::scene::AssetRegistry& assets, const std::string& path);

// Parse-only check: every list has waves, every wave steps, every step a
// known spawn and delays 0 <= min <= max, and multiplier steps (when given)
// are at least two, each above 0; one line per problem.
std::vector<std::string> CheckWavesFile(const std::string& path);

}  // namespace content
