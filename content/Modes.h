#pragma once
// The game modes, read from assets/modes.json, and the shared assets a game
// is played with: the current mode and its live counters, the score
// variables, and the backgrounds. Texts (intro), waves and props must be
// loaded first; a damaged file or field is reported as "file: field:
// problem" and the mode keeps its defaults for that field.
//
// File layout:
//   { "modes": [ { "name": "Classic", "lives": 3, "gameOverWhenOutOfLives": true,
//                  "notSlicedOffScreenCostsLife": true, "keepScore": true, "useTimeLimit": false,
//                  "initialTimeLimitInMs": 0, "maxTimeLimitInMs": 0, "unlimitedPowerUps": false,
//                  "skins": ["<Material>", ...], "introText": "<text id>", "highScore": "<IntVariable>",
//                  "waves": "<WaveList>", "moanEvents": ["<GameEvent>", ...], "background": "<template>",
//                  ...the naming fields of ModeTable.h }, ... ] }
#include <string>
#include <vector>

namespace platform::scene {
class AssetRegistry;
}
namespace Hacklands {
class GameMode;
class GameModeReference;
}  // namespace Hacklands

namespace content {

// Shared assets of a game, found by these names.
inline constexpr const char* kCurrentGameMode = "CurrentGameMode";      // GameModeReference
inline constexpr const char* kCurrentSkins = "CurrentSkins";            // MaterialSetReference
inline constexpr const char* kCurrentLives = "CurrentLives";            // IntVariable
inline constexpr const char* kTimeLeft = "TimeLeft";                    // IntVariable, milliseconds
inline constexpr const char* kCurrentHighScore = "CurrentHighScore";    // IntVariableReference
inline constexpr const char* kCurrentScore = "CurrentScore";            // IntVariable
inline constexpr const char* kNewHighScore = "NewHighScore";            // BoolVariable, set at game over
inline constexpr const char* kCurrentMultiplier = "CurrentMultiplier";  // IntVariable
inline constexpr const char* kMultiplierLower = "MultiplierLower";      // IntVariable
inline constexpr const char* kMultiplierUpper = "MultiplierUpper";      // IntVariable

struct ModesLoadResult {
  std::vector<Hacklands::GameMode*> Modes;          // in file order
  Hacklands::GameModeReference* Current = nullptr;  // names the first mode until the menu picks one
  std::vector<std::string> Problems;
};

ModesLoadResult LoadModes(platform::scene::AssetRegistry& assets, const std::string& path);

// Parse-only check of a modes file, its naming fields included; one line per problem.
std::vector<std::string> CheckModesFile(const std::string& path);

// The shared counters and score variables (made once per registry).
Hacklands::GameModeReference& InstallGameState(platform::scene::AssetRegistry& assets);

}  // namespace content
