#pragma once
// Finds the game's data files (texts, sounds, textures, fonts). The asset
// folder is, in order: the one set with SetAssetRoot (the --assets flag), the
// HACKLANDS_ASSETS environment variable, an "assets" folder beside the
// executable or up to two folders above it, and the source tree's assets
// folder the build was made from.
#include <string>
#include <string_view>

namespace platform::core {

void SetAssetRoot(std::string root);
// The asset folder in use (found once, then remembered), or "assets" when none exists.
const std::string& AssetRoot();
// The full path of a file inside the asset folder.
std::string AssetPath(std::string_view relative);

}  // namespace platform::core
