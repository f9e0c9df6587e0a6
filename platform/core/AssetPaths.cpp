/*
 * Finds the game's data folder by trying candidate places and keeps the outcome for later calls.
 * Places builds the list, Search stops at the first place that passes IsAssetFolder, and Assets
 * stores the result that the path and message functions read. The chosen folder and the stored
 * search are function-local statics, so SetAssetRoot has to clear the second when it changes the
 * first.
 */
#include "platform/core/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace platform::core {

namespace fs = std::filesystem;

namespace {
std::string& Chosen() {
  static std::string chosen;
  return chosen;
}

std::optional<AssetSearch>& Remembered() {
  static std::optional<AssetSearch> search;
  return search;
}

bool IsAssetFolder(const fs::path& p) {
  // With an error code, an unreadable path counts as "no" instead of throwing.
  std::error_code ec;
  return fs::is_directory(p, ec) && fs::exists(p / "texts.json", ec);
}

std::vector<std::string> Places() {
  if (!Chosen().empty()) return {Chosen()};
  // A variable set to empty text counts as unset.
  if (const char* env = std::getenv("HACKLANDS_ASSETS"); env && *env) return {env};
  std::vector<std::string> places;
#ifdef HACKLANDS_INSTALLED_ASSETS
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // With "../share/hacklands", a program at /usr/bin/game gives /usr/share/hacklands.
  if (!ec) places.push_back((exe.parent_path() / HACKLANDS_INSTALLED_ASSETS).lexically_normal().string());
#endif
#ifdef HACKLANDS_SOURCE_ASSETS
  places.push_back(HACKLANDS_SOURCE_ASSETS);
#endif
#ifdef __EMSCRIPTEN__
  places.push_back("/assets");  // packed into the browser build's virtual file system
#endif
  return places;
}

AssetSearch Search() {
  AssetSearch search;
  search.places = Places();
  for (const std::string& place : search.places)
    if (IsAssetFolder(place)) {
      search.found = place;
      break;
    }
  return search;
}
}  // namespace

void SetAssetRoot(std::string root) {
  Chosen() = std::move(root);
  // References returned earlier by Assets end here.
  Remembered().reset();
}

const AssetSearch& Assets() {
  if (!Remembered()) Remembered() = Search();
  return *Remembered();
}

std::string AssetsMissing() {
  const AssetSearch& search = Assets();
  if (!search.found.empty()) return "";
  std::string places;
  for (const std::string& place : search.places) places += (places.empty() ? "" : ", ") + place;
  return "no game assets found (a folder with texts.json); looked in " + (places.empty() ? "no place" : places);
}

const std::string& AssetRoot() {
  const AssetSearch& search = Assets();
  // Static, because the function returns a reference.
  static const std::string none = "assets";
  if (!search.found.empty()) return search.found;
  return search.places.empty() ? none : search.places.front();
}

std::string AssetPath(std::string_view relative) { return (fs::path(AssetRoot()) / relative).string(); }

}  // namespace platform::core
