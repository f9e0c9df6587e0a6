#pragma once
// The saved record of both the game and the menus on their own: the texts
// and the current language, the player's settings in the preference store
// and one high score per game mode, made once per registry.
#include <string>
#include <vector>

namespace platform::scene {
class AssetRegistry;
}
namespace Quendrix::DataAssets {
class PrefsToggle;
}
namespace Quendrix::Variables {
class IntVariable;
}
namespace Hacklands {
class Persistence;
}

namespace content {

class LanguageTable;
class ModeTable;

// The settings' asset names; the zombies and effects find theirs by these.
inline constexpr const char* kSoundSetting = "Setting.SoundOn";
inline constexpr const char* kMusicSetting = "Setting.MusicOn";
inline constexpr const char* kBloodColourSetting = "Setting.BloodRed";
inline constexpr const char* kBloodShownSetting = "Setting.BloodShown";
inline constexpr const char* kFlashesSetting = "Setting.FlashesOn";

struct SavedRecord {
  Hacklands::Persistence* Store = nullptr;
  // Each on by default; stored under its name without the "Setting." prefix.
  Quendrix::DataAssets::PrefsToggle* Sound = nullptr;
  Quendrix::DataAssets::PrefsToggle* Music = nullptr;
  Quendrix::DataAssets::PrefsToggle* Blood = nullptr;  // on = red, off = green
  Quendrix::DataAssets::PrefsToggle* BloodShown = nullptr;
  Quendrix::DataAssets::PrefsToggle* Flashes = nullptr;  // the slice flash, blinks, shaking, muzzle flash
  const LanguageTable* Languages = nullptr;
  const ModeTable* Modes = nullptr;
  // The high score of each mode of the table, at the mode's position.
  std::vector<Quendrix::Variables::IntVariable*> HighScores;
};

// Loads the texts from `textsPath` and the mode table from `modesPath`, and
// makes the record with its settings in `assets`.
SavedRecord MakeSavedRecord(platform::scene::AssetRegistry& assets, const std::string& textsPath,
                            const std::string& modesPath);

}  // namespace content
