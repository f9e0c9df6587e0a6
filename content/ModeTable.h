#pragma once
// What the rest of the game calls each mode of assets/modes.json, in file
// order: its GameMode asset, its shared high-score variable, the element of
// the saved record that keeps that score, the leaderboard it is submitted to,
// and its main-menu button (whose text also heads the mode's board). The save
// record, the leaderboards, the menus and the bot all ask this table, so a
// mode is added in the data files alone (its entry here and its texts).
//
// Fields read here, beside the rules that Modes.h reads:
//   "name": "<GameMode>", "highScore": "<IntVariable>", "saveElement": "<element of save.bin>",
//   "board": "<leaderboard id>", "button": "<text id>", "buttonColour": [r, g, b(, a)] in 0..1
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/DataAsset.h"

namespace platform::scene {
class AssetRegistry;
}

namespace content {

namespace rules_json {
class Problems;
}

struct ModeEntry {
  std::string Name;
  std::string HighScore;
  std::string SaveElement;
  std::string Board;
  std::string Button;
  platform::core::Rgba ButtonColour;
};

class ModeTable : public platform::scene::DataAsset {
 public:
  static constexpr const char* kName = "ModeTable";

  // Every mode of the file whose naming fields are sound, in file order.
  std::vector<ModeEntry> Modes;
};

// The registry's table, read from `modesPath` the first time. Problems are
// logged; a mode with a missing or clashing name is left out.
const ModeTable& LoadModeTable(platform::scene::AssetRegistry& assets, const std::string& modesPath);

// The elements that records already written keep high scores in. The table
// must map each to a mode; until it does, the record still carries them.
std::vector<std::string> SavedHighScoreElements();

// The sound entries of a parsed modes file. Reports what the rules reader
// does not: a naming field missing or used by two modes, a bad colour, and a
// saved-record element or board that existing records and boards hold but no
// mode names any more (their scores would be lost).
std::vector<ModeEntry> ReadModeTable(const nlohmann::json& doc, rules_json::Problems& problems);

// The texts a modes file names (each mode's button and intro text) that the
// texts file lacks, one line each. A file that cannot be read is left to its
// own check.
std::vector<std::string> CheckModeTexts(const std::string& modesPath, const std::string& textsPath);

}  // namespace content
