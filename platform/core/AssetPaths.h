#pragma once
// Finds the game's data files (texts, sounds, textures, fonts). A folder set
// with SetAssetRoot (the --assets flag) or named by the HACKLANDS_ASSETS
// environment variable is the only place looked in; otherwise the places are,
// in order: the installed folder relative to the program (../share/hacklands
// beside its bin/), then the source tree's assets folder the build was made
// from. A place counts when it holds texts.json.
#include <string>
#include <string_view>
#include <vector>

namespace platform::core {

struct AssetSearch {
  std::vector<std::string> places;  // where the folder was looked for, in order
  std::string found;                // the first place that holds the game's files, or ""
};

void SetAssetRoot(std::string root);
// The search (made once, then remembered until SetAssetRoot).
const AssetSearch& Assets();
// "" when the asset folder was found, else one line saying where it was looked for.
std::string AssetsMissing();
// The asset folder in use: the one found, or the first place looked in when none holds the files.
const std::string& AssetRoot();
// The full path of a file inside the asset folder.
std::string AssetPath(std::string_view relative);

}  // namespace platform::core
