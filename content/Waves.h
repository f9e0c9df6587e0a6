#pragma once
// The wave lists of the modes, read from assets/waves.json into SpawnEvents,
// SpawnWaves and WaveLists. A damaged file or field is reported as
// "file: field: problem" and the rest of the file is still used.
//
// File layout:
//   { "spawns": { "<id>": { "spawners": ["<GameEvent>", ...], "bonus": ["<BonusItemLaunchEvent>", ...],
//                           "random": <draw one of each instead of all> }, ... },
//     "lists":  { "<WaveList>": [ [ { "spawn": "<id>", "delay": [min, max] | seconds }, ... ], ... ] } }
// Spawner events are found or made by name (the launchers listen to them);
// bonus launches must exist already (InstallProps makes them).
#include <string>
#include <vector>

namespace platform::scene {
class AssetRegistry;
}

namespace content {

// The spawner events the launchers of the play field listen to.
inline constexpr const char* kSpawnLeft = "SpawnLeft";
inline constexpr const char* kSpawnCenter = "SpawnCenter";
inline constexpr const char* kSpawnRight = "SpawnRight";
inline constexpr const char* kSpawnBarrel = "SpawnBarrel";

struct WavesLoadResult {
  std::vector<std::string> Lists;     // names of the WaveLists made, in file order
  std::vector<std::string> Problems;  // also written to the log
};

WavesLoadResult LoadWaves(platform::scene::AssetRegistry& assets, const std::string& path);

// Parse-only check: every list has waves, every wave steps, every step a
// known spawn and delays 0 <= min <= max; one line per problem.
std::vector<std::string> CheckWavesFile(const std::string& path);

}  // namespace content
